#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class TfSelecionaCCRateio;

namespace Ui {
class TfIncluiRateioCC;
}

// One apportionment line: a project centre (picked or typed by its code
// used) and its percentage or value of the document total. OK stores the
// line and closes with 1; a refused line keeps the dialog open.
class TfIncluiRateioCC : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uIncluiRateioCC")
public:
    explicit TfIncluiRateioCC(QWidget* parent = nullptr);
    ~TfIncluiRateioCC() override;

    // "I" a new line, "A" the line received.
    void DefineOperacao(const QString& Operacao) { operacao_ = Operacao; }
    QString RetornaOperacao() const { return operacao_; }
    void DefineEmpresa(int CodEmpresa) { empresa_ = CodEmpresa; }
    int EmpresaAtual() const;
    void RecebeDados(int CodRateio, int CodSeq, int CodCCProjetos, const QString& TipoDoc,
                     const QString& CodUsado, double Percentual, double Valor, double ValorTotal);

    void CalculaValor();
    void CalculaPercentual();
    // The checks before a line is stored; false (after its message) when
    // it is refused.
    bool ValidaDados();
    void btCCProjetoClick();
    void btOKClick();

    int CodigoEscolhido() const { return codigo_; }
    Ui::TfIncluiRateioCC& ui() const { return *ui_; }
    TfSelecionaCCRateio& Seletor() const { return *seletor_; }

protected:
    void formShow() override;
    void done(int result) override;

private:
    // Resolves the typed code used; false while it names no selectable
    // centre (a synthetic or root one, after message 6).
    bool edCCProjetoExit();
    void Aviso(int numero, const QString& texto);

    std::unique_ptr<Ui::TfIncluiRateioCC> ui_;
    std::unique_ptr<TfSelecionaCCRateio> seletor_;
    QString operacao_ = QStringLiteral("I");
    int empresa_ = 0;
    int codCCRecebido_ = 0;
    QString codUsadoRecebido_;
    double percentualRecebido_ = 0;
    QString tipoDoc_;
    int codRateio_ = 0, codSeq_ = 0;
    double total_ = 0, valorRecebido_ = 0;
    int codigo_ = 0;
};
