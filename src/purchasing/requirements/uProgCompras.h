#pragma once

#include "purchasing/requirements/sqlprogcompras.h"
#include "services/uFormBase.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TfConciliacao;
namespace Ui {
class TfProgCompras;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TDateEdit;
class TDBFind;
class TDBGrid3D;
class UnitRegistry;
} // namespace kovrel::ui

// " FENKWin - Programação de Compras": the purchase requirements of the
// company. The buyer filters and sorts them, marks rows, and from the
// marked rows generates a purchase order or a price consultation; he also
// changes, releases, splits and deletes rows, undoes an attendance,
// totals an item and opens its reconciliation, where-used list and
// suppliers. The form frees itself when closed.
class TfProgCompras : public TFormBase {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uProgCompras")
public:
    explicit TfProgCompras(QWidget* parent = nullptr);
    ~TfProgCompras() override;

    // The host's menu entries whose levels (their Tag) rule the screen:
    // the list itself (1 = read-only), purchase orders, price
    // consultations and purchase requests (2 = may create).
    static constexpr char kItemMenuProgramacao[] = "mnuProgramacaoCompras";
    static constexpr char kItemMenuOrdemCompra[] = "mnuOrdemCompra";
    static constexpr char kItemMenuConsultaPrecos[] = "mnuConsultaPrecos";
    static constexpr char kItemMenuSolicitacao[] = "mnuSolicitacaoCompras";

    // The list statement's choices as the controls hold them.
    progcompras::Filtro Filtro() const;

    // Handlers.
    void rbCodigoClick();
    void AtualizaMenus(); // the enabling table, when a menu opens
    void AssistentedeConsultas1Click();
    void Alterar1Click();
    void miGerarOCClick();
    void miGerarConsultaDePrecosClick();
    void Totalizar1Click();
    void OndeUsa1Click();
    void spExcluirClick();
    void SelecionaTudo1Click();
    void SelecionarItensIguais1Click();
    void SelecionarporFornecedor1Click();
    void SelecionaitenscomamesmaOrdemdeCompras1Click();
    void SelecionarItensporFamlia1Click();
    void MostrardadosdoFornecedorClick();
    void N3Click();
    void Imprimir1Click();
    void miConciliacaoClick();
    void miLiberarCompraClick();
    void miDesmembrarProgramacaClick();
    void sbNovoClick();
    void sb_fecharClick();
    void ckUsarCoresClick();
    void ckUsarFiltroDataClick();
    void ckObservacaoClick();
    void shapeClick(QFrame* Shape);
    void SalvaCores();

    // Form state.
    bool SomenteLeitura() const { return SomenteLeitura_; }
    qint64 Fornecedor() const { return Fornecedor_; }
    int CodCCProjeto() const { return CodCCProjeto_; }
    QColor Cor(const QFrame* Shape) const;

    kovrel::db::Query* ProgramacaoDeCompras = nullptr; // dmDados' list
    kovrel::ui::TDBGrid3D* dbgProgCompras;
    QCheckBox *ckUsarFiltroData, *ckSomenteNaoAtendidas, *ckSomenteLiberado, *ckObservacao,
        *ckUsarCores;
    kovrel::ui::TDateEdit *deLimInf, *deLimSup;
    QComboBox* cbColunaFiltrada;
    QPushButton* btAplicar;
    QRadioButton *rbCodigo, *rbDescricao, *rbOrdemCompras, *rbData, *rbEvento, *rbLiberado,
        *rbDataGeracaoOC, *rbInicio, *rbPrazo;
    kovrel::ui::TDBFind* lookLoc;
    QFrame *shFrenteAtrasado, *shFundoAtrasado, *shFrenteAtrasando, *shFundoAtrasando;
    QLabel *lAtrasado, *lAtrasando, *lCCProjeto;
    QWidget* pObservacao;
    QPlainTextEdit* mmObservacao;
    QToolButton *sbNovo, *spExcluir, *sbImprimir, *sb_fechar;
    QMenuBar* mmPrincipal;
    QMenu *popProgCompras, *miProgramacao;
    // The actions, each in the popup and the main menu.
    QAction *AssistentedeConsultas1, *Alterar1, *miGerarOC, *miGerarConsultaDePrecos, *Totalizar1,
        *OndeUsa1, *Excluir1, *SelecionaTudo1, *SelecionarItensIguais1, *SelecionarporFornecedor1,
        *SelecionaitenscomamesmaOrdemdeCompras1, *SelecionarItensporFamlia1,
        *MostrardadosdoFornecedor, *N3, *Imprimir1, *miConciliacao, *miLiberarCompra,
        *miDesmembrarProgramaca, *Nova1, *Fechar1;

protected:
    void formShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriaAcoes();
    void LigaEventos();
    void PintaCelula(void* Celula);
    bool ListaVazia() const;
    int Marcadas() const;
    // Every marked row, from the first; the list comes back to the row it
    // was on (also on failure).
    void ParaCadaMarcada(const std::function<void()>& f);
    void Reabre(bool VoltaALinha);
    void ExigeEscrita(const char* ItemMenu, int Nivel) const;
    void TrataFalha(const class kovrel::Exception& E, bool SemAviso);
    bool EscolheFornecedor();
    QString SecaoGrade() const;
    void AplicaFormatos();

    std::unique_ptr<Ui::TfProgCompras> ui_;
    bool SomenteLeitura_ = false;
    qint64 Fornecedor_ = 0;
    int CodCCProjeto_ = 0;
    int ouvinte_ = -1;                     // the list's listener that shows the note
    QPointer<TfConciliacao> fConciliacao_; // kept until the list goes
};

// The single instance while it lives.
extern TfProgCompras* fProgCompras;

// The unit's load and unload: the class is registered by name with the
// form framework's class registry, so the ERP's main program creates it
// as "TfProgCompras", and removed again.
void RegistraUnitProgCompras(kovrel::ui::UnitRegistry& Unidades);
