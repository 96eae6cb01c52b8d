#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/hostobjects.h"
#include "report/report.h"
#include "text/money.h"

#include <QSet>
#include <QString>
#include <QWidget>

// The management report "Relatório Gerencial": a band report whose bands
// are filled by handlers while it is generated, on the host's connection.
// The export (ImprimeRelatorio) creates it, sets its parameters from the
// kept values and asks for the preview. Its components keep their design
// names; the report's bands and controls are owned by QuickRep1.
class TfQuickReport : public QWidget {
    Q_OBJECT
public:
    explicit TfQuickReport(QWidget* parent = nullptr);
    ~TfQuickReport() override;

    // Gives Database1, and so every query and procedure, the host's handle.
    void setHandle(void* hDB);
    // From the kept values: the page header, the statements' parameters,
    // and the five report queries opened, ready to generate.
    void PreparaRelatorio();

    kovrel::report::Report QuickRep1;
    kovrel::db::Database Database1;

    kovrel::db::Query qReceitas;
    kovrel::db::Query qDespesas;
    kovrel::db::Query qContasCorrentes;
    kovrel::db::Query qTodasContasCorrentes;
    kovrel::db::Query qEmpresas;
    kovrel::db::Query qSaldoMutuosAnt;
    kovrel::db::Query qMutuosCredito;
    kovrel::db::Query qMutuosDebito;
    kovrel::db::Query qTemFilhos;
    kovrel::db::Query qContasArvore;
    kovrel::db::Query qArvoresPai;
    kovrel::db::Query qBuscaMascara;
    kovrel::db::Query qBuscaEmail;
    kovrel::db::StoredProc CORTESA_BUSCA_REALIZADO;
    kovrel::db::StoredProc F1_CONTA_CONTABIL;

    // Bands and the controls the handlers and the export set.
    kovrel::report::Band* qrbandPageHeader = nullptr;
    kovrel::report::Band* qrchildTitulo = nullptr;
    kovrel::report::Band* qrsdReceitas = nullptr;
    kovrel::report::Band* qrsdDespesas = nullptr;
    kovrel::report::Band* bandContasInicio = nullptr;
    kovrel::report::Band* bandTransferencias = nullptr;
    kovrel::report::Band* bandMutuos = nullptr;
    kovrel::report::Band* qrbandFooter = nullptr;
    kovrel::report::Image* qrimageLogo = nullptr;
    kovrel::report::Label* qrlRazaoSocial = nullptr;
    kovrel::report::Label* qrlTitulo = nullptr;
    kovrel::report::Label* qrlTextoCab = nullptr;
    kovrel::report::Label* qrlLimInf = nullptr;
    kovrel::report::Label* qrlLimSup = nullptr;
    kovrel::report::Label* qrlUsuario = nullptr;
    kovrel::report::Label* qrlConta1 = nullptr;
    kovrel::report::DataText* qrdbCodUsado1 = nullptr;
    kovrel::report::Label* qrlSoma1 = nullptr;
    kovrel::report::Label* qrlConta2 = nullptr;
    kovrel::report::DataText* qrdbCodUsado2 = nullptr;
    kovrel::report::Label* qrlSoma2 = nullptr;

    // The preview: the module's preview with the e-mail button, shown
    // modeless, with a new mail object for the kind "LC" under the mail
    // folder of configgeral; QuickRep1.preview() waits until it is closed.
    QWidget* QuickRep1Preview(kovrel::report::Report& report);

private:
    void criaComponentes();
    void criaBandas();

    void QuickRep1BeforePrint();
    void qrsdReceitasBeforePrint(bool& printBand);
    void qrsdDespesasBeforePrint(bool& printBand);
    void footerReceitasBeforePrint();
    void footerDespesasBeforePrint();
    void ChildBand1BeforePrint();
    void bandContasInicioBeforePrint(bool& printBand);
    void footerContasAnteriorBeforePrint();
    void headerTransfBeforePrint();
    void bandTransferenciasBeforePrint(bool& printBand);
    void footerTransfBeforePrint();
    void headerMutuosBeforePrint(bool& printBand);
    void bandMutuosBeforePrint(bool& printBand);
    void footerMutuosBeforePrint(bool& printBand);

    bool TemFilhos(int CodPai, int CodEmpresa);
    // The current row's account has children (in the chosen company, or in
    // any company when all are chosen) and its level is below `nivelMax`.
    bool ContaPai(const kovrel::db::Dataset& conta, int nivelMax);
    // The realised amount of the current row's account.
    double Realizado(const kovrel::db::Dataset& conta);
    // "<formatted code>      <DESCRIPTION>".
    QString TextoConta(const kovrel::db::Dataset& conta);
    // With all companies a tree code shared by several companies comes in
    // one row per company, and its amount already covers all of them:
    // only its first row counts.
    bool ContaRepetida(const kovrel::db::Dataset& conta, QSet<QString>& vistas) const;
    // With all companies: whether the row's amount goes into its block's
    // total. A parent row's amount covers every company's sub-tree while
    // its children come from the companies that have them, so the total
    // is the sum of the amounts printed on the first-level rows: printed,
    // with no printed row above them. `cobertas` keeps the tree codes
    // printed or below a printed row. One company keeps the leaf sum.
    bool SomaNoTotalDeTodas(const kovrel::db::Dataset& conta, bool impressa,
                            QSet<QString>& cobertas);
    // The saldo of a loan query, after binding and opening it.
    double SaldoMutuo(kovrel::db::Query& query, int codEmpresa, int codEmpresaTitulo,
                      bool comLimSup);
    kovrel::report::Label* label(const QString& name) const;

    kovrel::text::FixedMoney TotalReceitas;
    kovrel::text::FixedMoney TotalDespesas;
    kovrel::text::FixedMoney TotalSaldoAnterior;
    kovrel::text::FixedMoney TotalCreditos;
    kovrel::text::FixedMoney TotalDebitos;
    kovrel::text::FixedMoney TotalCreditosTransf;
    kovrel::text::FixedMoney TotalDebitosTransf;
    kovrel::text::FixedMoney TotalMutuosAnterior;
    kovrel::text::FixedMoney TotalMutuosCredito;
    kovrel::text::FixedMoney TotalMutuosDebito;
    QSet<QString> ReceitasVistas;
    QSet<QString> DespesasVistas;
    QSet<QString> ReceitasCobertas;
    QSet<QString> DespesasCobertas;
};

// The mail object of the running report's preview, made by its preview
// handler; the export frees it when the call ends.
extern TMailFenk* MailRelatorio;
