/*
 * Runs the dialog for one line. The caller sets the operation, the company and the received data,
 * then shows the dialog. formShow fills the fields from them; the percentage and value fields
 * recompute each other from total_; OK validates the line, then inserts or changes it. The centre
 * comes either from the TfSelecionaCCRateio picker or from the typed code, which V_ACHA_CCPROJETO
 * resolves into codigo_, the code that gets stored. done clears the company override, so a later
 * use without DefineEmpresa falls back to the logged company.
 */
#include "costcentres/apportionment/uIncluiRateioCC.h"

#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "costcentres/apportionment/uSelecionaCCRateio.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui_uIncluiRateioCC.h"

TfIncluiRateioCC::TfIncluiRateioCC(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fIncluiRateioCC"), parent),
      ui_(std::make_unique<Ui::TfIncluiRateioCC>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("fIncluiRateioCC"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Six decimals, the same number the list shows for percentage and value.
    ui_->nePercent->setDecimals(6);
    ui_->neValor->setDecimals(6);
    connectHandler(ui_->btCCProjeto, &QPushButton::clicked, [this] { btCCProjetoClick(); });
    connectHandler(ui_->edCCProjeto, &QLineEdit::editingFinished, [this] { edCCProjetoExit(); });
    connectHandler(ui_->nePercent, &QLineEdit::editingFinished, [this] { CalculaValor(); });
    connectHandler(ui_->neValor, &QLineEdit::editingFinished, [this] { CalculaPercentual(); });
    connectHandler(ui_->btOK, &QPushButton::clicked, [this] { btOKClick(); });
    // Cancel closes with 2. OK sets 1 only after the line is stored.
    bindModalResult(ui_->btCancela, 2);
    setCancelButton(ui_->btCancela);
    LigaTrataErro(*this);
    translate();
    seletor_ = std::make_unique<TfSelecionaCCRateio>();
}

TfIncluiRateioCC::~TfIncluiRateioCC() = default;

// empresa_ 0 means no override was set.
int TfIncluiRateioCC::EmpresaAtual() const {
    if (empresa_ != 0)
        return empresa_;
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

void TfIncluiRateioCC::RecebeDados(int CodRateio, int CodSeq, int CodCCProjetos,
                                   const QString& TipoDoc, const QString& CodUsado,
                                   double Percentual, double Valor, double ValorTotal) {
    codRateio_ = CodRateio;
    codSeq_ = CodSeq;
    codCCRecebido_ = CodCCProjetos;
    tipoDoc_ = TipoDoc;
    codUsadoRecebido_ = CodUsado;
    percentualRecebido_ = Percentual;
    valorRecebido_ = Valor;
    total_ = ValorTotal;
}

void TfIncluiRateioCC::Aviso(int numero, const QString& texto) {
    Mensagem(objectName(), texto, kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"),
             numero);
}

void TfIncluiRateioCC::formShow() {
    LoadingScope carregando(*this);
    ui_->edCCProjeto->clear();
    codigo_ = 0;
    ui_->nePercent->setValue(0);
    ui_->neValor->setValue(0);
    // For a change, the fields show the received line and the picker button is turned off.
    if (operacao_ == QStringLiteral("A")) {
        codigo_ = codCCRecebido_;
        ui_->edCCProjeto->setText(codUsadoRecebido_);
        ui_->nePercent->setValue(percentualRecebido_);
        ui_->neValor->setValue(valorRecebido_);
        ui_->btCCProjeto->setEnabled(false);
    } else {
        // For a new line, the dialog suggests what is left of 100%. With other lines at 60% and a
        // received percentage of 0 (as NovoClick passes), it suggests 40, and CalculaValor turns
        // that into a value.
        ui_->nePercent->setValue(100 - PercentualRateio(EmpresaAtual(), tipoDoc_) -
                                 percentualRecebido_);
        CalculaValor();
        ui_->btCCProjeto->setEnabled(true);
    }
}

void TfIncluiRateioCC::CalculaValor() {
    // With no total the value is 0. Otherwise 40% of 250 gives 100. CalculaPercentual makes the
    // reverse trip, and its guard keeps it from dividing by a zero total.
    ui_->neValor->setValue(total_ == 0 ? 0 : ui_->nePercent->value() * total_ / 100);
}

void TfIncluiRateioCC::CalculaPercentual() {
    ui_->nePercent->setValue(total_ == 0 ? 0 : ui_->neValor->value() * 100 / total_);
}

void TfIncluiRateioCC::btCCProjetoClick() {
    TfSelecionaCCRateio& s = *seletor_;
    s.RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
    s.DefineEmpresa(EmpresaAtual());
    s.showModal();
    // A code of "*" leaves the current centre and text unchanged.
    if (s.Nenhum()) {
        codigo_ = 0;
        ui_->edCCProjeto->clear();
    } else if (s.RetornaCodigo() != QStringLiteral("*")) {
        codigo_ = s.RetornaCodigo().toInt();
        ui_->edCCProjeto->setText(s.RetornaCodigoUsado());
    }
}

bool TfIncluiRateioCC::edCCProjetoExit() {
    const QString texto = ui_->edCCProjeto->text();
    // An empty field is accepted here; ValidaDados refuses it next with message 1.
    if (texto.isEmpty())
        return true;
    kovrel::db::StoredProc sp;
    sp.setDatabaseName(QStringLiteral("vedezu"));
    sp.setStoredProcName(QStringLiteral("V_ACHA_CCPROJETO"));
    sp.paramByName(QStringLiteral("xCodUsado")).setAsString(texto);
    sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual());
    sp.execProc();
    // An unknown code clears the field and still answers true, so ValidaDados then stops on the
    // empty-field message.
    if (sp.paramByName(QStringLiteral("xCodCCProjetos")).asInteger() == -1) {
        Aviso(4, QStringLiteral("Este centro de custos não está cadastrado!"));
        codigo_ = 0;
        ui_->edCCProjeto->clear();
        return true;
    }
    // Several matches only warn; the procedure's first match is used.
    if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == 1)
        Aviso(5, QStringLiteral("Existe mais de um centro de custo com este código/descrição."
                                "<enter>O centro de custo selecionado foi o primeiro cadastrado."));
    // Answers false and keeps codigo_ as it was, with the focus back on the field.
    if (sp.paramByName(QStringLiteral("xSelecionavel")).asInteger() == -1) {
        Aviso(6, QStringLiteral("Não é possível selecionar uma conta sintética ou conta raiz."));
        ui_->edCCProjeto->setFocus();
        ui_->edCCProjeto->selectAll();
        return false;
    }
    codigo_ = int(sp.paramByName(QStringLiteral("xCodCCProjetos")).asInteger());
    return true;
}

// A typed centre that is synthetic or the root refuses the line, so the
// previous centre is never stored by accident.
bool TfIncluiRateioCC::ValidaDados() {
    // The typed code is resolved again here so that codigo_ matches the text at the moment the
    // line is stored.
    if (!edCCProjetoExit())
        return false;
    if (ui_->edCCProjeto->text().trimmed().isEmpty()) {
        Aviso(1, QStringLiteral("Informe o Centro de Custo Projeto!"));
        ui_->btCCProjeto->setFocus();
        return false;
    }
    const double percentual = ui_->nePercent->value();
    // Accepts values above 0 up to 100.
    if (percentual <= 0 || percentual > 100) {
        Aviso(2, QStringLiteral("O valor do percentual deve estar entre 1 e 100!"));
        ui_->nePercent->selectAll();
        ui_->nePercent->setFocus();
        return false;
    }
    // The received percentage is taken off so a changed line is not counted twice. Lines of 30 and
    // 70, with 70 changed to 65, give 30 + 65 = 95, which passes. For a new line the received
    // percentage is 0.
    const double outros = PercentualRateio(EmpresaAtual(), tipoDoc_) - percentualRecebido_;
    if (PercentualComparado(outros + percentual) > PercentualComparado(100)) {
        Aviso(3, QStringLiteral("Total dos rateios maior que o valor total do documento!"));
        ui_->nePercent->selectAll();
        ui_->nePercent->setFocus();
        return false;
    }
    return true;
}

void TfIncluiRateioCC::btOKClick() {
    if (!ValidaDados())
        return;
    const double percentual = ui_->nePercent->value();
    // Any operation other than "I" goes to AlteraRateio.
    const bool gravou =
        operacao_ == QStringLiteral("I")
            ? InsereRateio(EmpresaAtual(), codRateio_, codigo_, tipoDoc_, percentual)
            : AlteraRateio(EmpresaAtual(), codSeq_, codRateio_, codigo_, tipoDoc_, percentual);
    if (gravou)
        setModalResult(1);
}

void TfIncluiRateioCC::done(int result) {
    // Clears the override so the next use falls back to the logged company unless DefineEmpresa is
    // called again.
    empresa_ = 0;
    kovrel::ui::Form::done(result);
}
