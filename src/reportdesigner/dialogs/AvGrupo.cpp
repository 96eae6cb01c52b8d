/*
 * Runs the second grouping level's dialog and moves its settings between its controls and text
 * lines. AgrupAvancado keeps the grid in GradeAvGrupo and shows the dialog modally. On show,
 * FormShow clears the controls and then either reads the saved section back, from
 * ListaRelatorioAvancado or else from the query file, or fills the combo and header title afresh.
 * "&Ok" rewrites the in-memory copy through EscreveSecao. LeSecao keeps the read combo index in
 * IndiceGrupo2 until the combo is refilled.
 */
#include "reportdesigner/dialogs/AvGrupo.h"

#include "query/file/arquivoconsulta.h"
#include "query/wizard/assistenteconsulta.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/globaisrelatorio.h"
#include "reportdesigner/model/itensgrupo.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/model/valoresrelatorio.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui/updownedit.h"
#include "ui_AvGrupo.h"

// Set by the constructor and cleared by the destructor only while it still points to that
// instance; AvGrupo() depends on it.
TfoAvGrupo* foAvGrupo = nullptr;
kovrel::ui::TDBGrid3D* GradeAvGrupo = nullptr;

namespace {} // namespace

TfoAvGrupo::TfoAvGrupo(QWidget* parent)
    : Form(QStringLiteral("foAvGrupo"), parent), ui(new Ui::TfoAvGrupo) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The hidden labels hold the chosen header and footer fonts: Controles passes them as FonteCab
    // and FonteRoda, and the font buttons change them.
    ui->laAuxCabGrupo2->hide();
    ui->laAuxRodaGrupo2->hide();
    DefineFonteControle(ui->laAuxCabGrupo2, Arial(10, true));
    DefineFonteControle(ui->laAuxRodaGrupo2, Arial(10, true));
    ui->checkInfCabGrupo2->setChecked(true);
    ui->checkSupRodaGrupo2->setChecked(true);
    for (kovrel::ui::UpDownEdit* borda : {ui->edBordaCabGrupo2, ui->edBordaRodaGrupo2}) {
        borda->setRange(1, 5);
        borda->setText(QStringLiteral("1"));
    }
    DefineCorControle(ui->edFundoCabGrupo2, Qt::white);
    DefineCorControle(ui->edFundoRodaGrupo2, Qt::white);
    ParcialGrupo2 = false;
    // Copies the partial box's state into ParcialGrupo2 and enables the start and count fields
    // only while it is checked.
    checkParcialAgrupGrupo2Click();

    bindModalResult(ui->btCancGrupo2, kovrel::ui::mrCancel);
    setCancelButton(ui->btCancGrupo2);
    // Wraps a no-argument handler so any signal can call it, dropping the signal's own arguments,
    // such as activated's index or toggled's bool.
    const auto liga = [this](auto* origem, auto sinal, void (TfoAvGrupo::*handler)()) {
        connectHandler(origem, sinal, [this, handler] { (this->*handler)(); });
    };
    liga(ui->btOkGrupo1, &QPushButton::clicked, &TfoAvGrupo::btOkGrupo1Click);
    liga(ui->cbAgrupGrupo2, &QComboBox::activated, &TfoAvGrupo::cbAgrupGrupo2Change);
    liga(ui->checkParcialAgrupGrupo2, &QCheckBox::toggled,
         &TfoAvGrupo::checkParcialAgrupGrupo2Click);
    liga(ui->btPadraoCabGrupo2, &QPushButton::clicked, &TfoAvGrupo::btPadraoCabGrupo2Click);
    liga(ui->btPadraoRodaGrupo2, &QPushButton::clicked, &TfoAvGrupo::btPadraoRodaGrupo2Click);
    connectHandler(ui->btCamposSubSubTotal, &QPushButton::clicked, [this] {
        MostraDadosSubSubTotal(GradeAvGrupo);
        CampoSubSubTotal().showModal();
    });
    connectHandler(ui->btFonteCabGrupo2, &QPushButton::clicked,
                   [this] { EscolheFonteControles({ui->laAuxCabGrupo2}); });
    connectHandler(ui->btFonteRodaGrupo2, &QPushButton::clicked,
                   [this] { EscolheFonteControles({ui->laAuxRodaGrupo2}); });
    connectHandler(ui->btCorCabGrupo2, &QPushButton::clicked,
                   [this] { EscolheCorControles({ui->edFundoCabGrupo2}); });
    connectHandler(ui->btCorRodaGrupo2, &QPushButton::clicked,
                   [this] { EscolheCorControles({ui->edFundoRodaGrupo2}); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    // Set last so that AvGrupo(), which ignores createForm's return, finds the finished dialog.
    foAvGrupo = this;
}

TfoAvGrupo::~TfoAvGrupo() {
    if (foAvGrupo == this)
        foAvGrupo = nullptr;
}

QComboBox* TfoAvGrupo::cbAgrupGrupo2() const {
    return ui->cbAgrupGrupo2;
}

QCheckBox* TfoAvGrupo::checkUsarGrupo2() const {
    return ui->checkUsarGrupo2;
}

// The order must follow the lines that EscreveGrupo writes and LeGrupo reads, or every later value
// lands in the wrong control.
ControlesGrupo TfoAvGrupo::Controles() const {
    return {ui->edTextoCabGrupo2,   ui->cbAgrupGrupo2,      ui->checkParcialAgrupGrupo2,
            ui->edInAgrupGrupo2,    ui->edQuantAgrupGrupo2, ui->checkSupCabGrupo2,
            ui->checkInfCabGrupo2,  ui->checkEsqCabGrupo2,  ui->checkDirCabGrupo2,
            ui->edBordaCabGrupo2,   ui->laAuxCabGrupo2,     ui->edFundoCabGrupo2,
            ui->checkUsarSubTot2,   ui->edTextoRodaGrupo2,  ui->lbFuncaoGrupo2,
            ui->checkSupRodaGrupo2, ui->checkInfRodaGrupo2, ui->checkEsqRodaGrupo2,
            ui->checkDirRodaGrupo2, ui->edBordaRodaGrupo2,  ui->laAuxRodaGrupo2,
            ui->edFundoRodaGrupo2};
}

TfoAvGrupo& AvGrupo() {
    if (!foAvGrupo)
        kovrel::ui::Application::instance().createForm<TfoAvGrupo>();
    return *foAvGrupo;
}

// The grid is stored before the modal loop so handlers run while the dialog is open can use it;
// "&Ok" ends it with mrOk, the cancel button with mrCancel.
int TfoAvGrupo::AgrupAvancado(kovrel::ui::TDBGrid3D* Grade) {
    GradeAvGrupo = Grade;
    return showModal();
}

void TfoAvGrupo::MostraDadosSubSubTotal(kovrel::ui::TDBGrid3D* Grade) {
    CampoSubSubTotal().MostraDados(Grade);
}

void TfoAvGrupo::formShow() {
    FormShow();
}

void TfoAvGrupo::FormShow() {
    // The saved section is read before the combo is refilled, so MostraCamposAvancados can apply
    // the index LeSecao stored; an empty in-memory copy sends the read to the file instead.
    if (!NomeArquivoConsulta.isEmpty()) {
        LimpaCampos();
        if (ListaRelatorioAvancado.isEmpty())
            LerAgrupamentoAvancado();
        else
            LerListaRelatorioAv();
        MostraCamposAvancados();
        return;
    }
    LimpaCampos();
    MostraCamposAvancados();
    MostraTitulosAvancados();
}

void TfoAvGrupo::LimpaCampos() {
    ui->checkParcialAgrupGrupo2->setChecked(ParcialGrupo2);
    checkParcialAgrupGrupo2Click();
    ui->cbAgrupGrupo2->clear();
    CampoSubSubTotal().Lista()->clear();
}

void TfoAvGrupo::MostraCamposAvancados() {
    ui->cbAgrupGrupo2->addItems(ItensDeGrupo());
    // -1 means no saved choice and selects the first item; an index past the end selects nothing:
    // with 3 items, 5 gives -1, and with no items even 0 gives -1.
    const int indice = IndiceGrupo2 == -1 ? 0 : IndiceGrupo2;
    ui->cbAgrupGrupo2->setCurrentIndex(indice < ui->cbAgrupGrupo2->count() ? indice : -1);
}

void TfoAvGrupo::MostraTitulosAvancados() {
    ui->edTextoCabGrupo2->setText(TituloDoGrupo(GradeRelatorio, ui->cbAgrupGrupo2->currentText()));
}

void TfoAvGrupo::cbAgrupGrupo2Change() {
    MostraTitulosAvancados();
    ui->edTextoCabGrupo2->setFocus();
    ui->edTextoCabGrupo2->selectAll();
}

void TfoAvGrupo::checkParcialAgrupGrupo2Click() {
    ParcialGrupo2 = ui->checkParcialAgrupGrupo2->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(ui->laInParcial2), static_cast<QWidget*>(ui->laQuantParcial2),
          static_cast<QWidget*>(ui->edInAgrupGrupo2),
          static_cast<QWidget*>(ui->edQuantAgrupGrupo2)})
        w->setEnabled(ParcialGrupo2);
}

// Besides the header's font, borders, width and background, this clears both use boxes, while the
// footer's default clears only the sub-total box.
void TfoAvGrupo::btPadraoCabGrupo2Click() {
    DefineFonteControle(ui->laAuxCabGrupo2, Arial(10, true));
    ui->checkSupCabGrupo2->setChecked(false);
    ui->checkInfCabGrupo2->setChecked(true);
    ui->checkEsqCabGrupo2->setChecked(false);
    ui->checkDirCabGrupo2->setChecked(false);
    ui->edBordaCabGrupo2->setText(QStringLiteral("1"));
    ui->checkUsarGrupo2->setChecked(false);
    ui->checkUsarSubTot2->setChecked(false);
    DefineCorControle(ui->edFundoCabGrupo2, Qt::white);
}

void TfoAvGrupo::btPadraoRodaGrupo2Click() {
    DefineFonteControle(ui->laAuxRodaGrupo2, Arial(10, true));
    ui->checkSupRodaGrupo2->setChecked(true);
    ui->checkInfRodaGrupo2->setChecked(false);
    ui->checkEsqRodaGrupo2->setChecked(false);
    ui->checkDirRodaGrupo2->setChecked(false);
    ui->edBordaRodaGrupo2->setText(QStringLiteral("1"));
    ui->checkUsarSubTot2->setChecked(false);
    DefineCorControle(ui->edFundoRodaGrupo2, Qt::white);
}

void TfoAvGrupo::EscreveSecao(EscritorRelatorio& e,
                              const std::function<void(EscritorRelatorio&)>& Pares) const {
    // Layout: level tag, use flag, the group's lines, list tag, then whatever pairs the callback
    // writes, so the caller chooses which lists supply them.
    e.Texto(kTagAvancado);
    e.Flag(ui->checkUsarGrupo2);
    EscreveGrupo(e, Controles());
    e.Texto(kTagListaAvancado);
    Pares(e);
}

void TfoAvGrupo::LeSecao(LeitorRelatorio& l) {
    l.Flag(ui->checkUsarGrupo2);
    // LeGrupo leaves the combo alone because it is cleared and refilled later; its index waits in
    // IndiceGrupo2, and the partial state is resynced from the box just read.
    IndiceGrupo2 = LeGrupo(l, Controles());
    checkParcialAgrupGrupo2Click();
}

void TfoAvGrupo::AtualizoRelatorioAvancado() {
    // Cleared first so each "&Ok" replaces the copy instead of appending to it; the pairs come
    // from the level-2 check list, and a page tag ends the copy.
    ListaRelatorioAvancado.clear();
    EscritorRelatorio e(ListaRelatorioAvancado);
    EscreveSecao(e, [](EscritorRelatorio& p) { p.Pares(CampoSubSubTotal().Lista()); });
    e.Texto(kTagPagina);
}

void TfoAvGrupo::btOkGrupo1Click() {
    AtualizoRelatorioAvancado();
    setModalResult(kovrel::ui::mrOk);
}

void TfoAvGrupo::LerListaRelatorioAv() {
    const int tag = int(ListaRelatorioAvancado.indexOf(kTagAvancado));
    // Reading starts just after the level tag, so a tag at 4 starts at 5; without the tag it
    // starts at the end, and the first read raises the list-index error.
    LeitorRelatorio l(ListaRelatorioAvancado,
                      tag < 0 ? int(ListaRelatorioAvancado.size()) : tag + 1);
    LeSecao(l);
}

void TfoAvGrupo::LerAgrupamentoAvancado() {
    TArquivoConsulta arquivo;
    arquivo.AbrirArquivoLer(NomeArquivoConsulta);
    LeitorRelatorio l(arquivo);
    // Positions the reader on the file's level tag so LeSecao reads the same lines as from the
    // in-memory copy.
    l.ProcuraTag(kTagAvancado);
    LeSecao(l);
    arquivo.FecharArquivo();
}
