/*
 * Builds the designer's four check-list dialogs on one base form. Each is bound to one pair of
 * global lists, column names and their "1"/"0" marks, and given a default mark for new columns.
 * Every check click writes its mark at once, so the lists change even when the dialog closes
 * without "Ok". Each dialog is found by its name or created, and Registra keeps its global pointer
 * in step with the form. Only the numeric-format dialog shows the settings group.
 */
#include "reportdesigner/dialogs/camposlista.h"

#include "reportdesigner/dialogs/camposnumericos.h"
#include "reportdesigner/model/globaisrelatorio.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui/updownedit.h"
#include "ui_camposlista.h"

TfCampoSubTotal* fCampoSubTotal = nullptr;
TfCampoSubSubTotal* fCampoSubSubTotal = nullptr;
TfCampoTotal* fCampoTotal = nullptr;
TfConfigCampoNumerico* fConfigCampoNumerico = nullptr;

namespace {

const Qt::WindowFlags kBordaSimples = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

template <class T> T& Dialogo(const QString& Nome) {
    auto& forms = kovrel::ui::Application::instance().forms();
    if (T* existente = forms.find<T>(Nome))
        return *existente;
    return *kovrel::ui::Application::instance().createForm<T>();
}

// The global goes with its form.
template <class T> void Registra(T*& Global, T* Form) {
    // Clears the pointer on destruction only while it still names this form, so a newer instance
    // registered meanwhile is kept.
    Global = Form;
    QObject::connect(Form, &QObject::destroyed, [&Global, Form] {
        if (Global == Form)
            Global = nullptr;
    });
}

} // namespace

TfCamposLista::TfCamposLista(const QString& Nome, const QString& Caption, const QString& Prompt,
                             const QString& NomeLista, QStringList& Campos, QStringList& Marcas,
                             const QString& Padrao, QWidget* parent)
    : Form(Nome, parent), ui(new Ui::TfCamposLista), Campos_(Campos), Marcas_(Marcas),
      Padrao_(Padrao) {
    ui->setupUi(this);
    setWindowTitle(Caption);
    ui->laPrompt->setText(Prompt);
    ui->lbCampos->setObjectName(NomeLista);
    ui->gbConfiguracoes->hide();
    bindModalResult(ui->btOk, kovrel::ui::mrOk);
    // The lambda calls RegistraMarca virtually at click time, after construction, so
    // TfCampoTotal's override applies although the connection is made here.
    connectHandler(ui->lbCampos, &kovrel::ui::CheckListBox::clickCheck,
                   [this](int indice) { RegistraMarca(indice); });
}

TfCamposLista::~TfCamposLista() = default;

kovrel::ui::CheckListBox* TfCamposLista::Lista() const {
    return ui->lbCampos;
}

void TfCamposLista::MostraDados(const kovrel::ui::TDBGrid3D* Grade) {
    MostraCamposNumericos(*ui->lbCampos, Grade, Campos_, Marcas_, Padrao_);
}

// Writes "1" or "0" through Grava at the check-list position itself, unlike TfCampoTotal, which
// looks the position up by the item's name.
void TfCamposLista::RegistraMarca(int Indice) {
    Grava(Marcas_, Indice,
          ui->lbCampos->isChecked(Indice) ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace {

void Traduz(kovrel::ui::Form& Form) {
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(Form);
    LigaTrataErro(Form);
}

} // namespace

// A default mark of "1" checks new columns, so each newly seen numeric column starts sub-totalled.
TfCampoSubTotal::TfCampoSubTotal(QWidget* parent)
    : TfCamposLista(QStringLiteral("fCampoSubTotal"), QStringLiteral(" FENKWin - Campos"),
                    QStringLiteral("Campo(s) que deve(em) ser sub-totalizado(s):"),
                    QStringLiteral("lbCampoSubtotal"), CamposSubTotal, MarcaSubTotal,
                    QStringLiteral("1"), parent) {
    setWindowFlags(kBordaSimples);
    Traduz(*this);
    Registra(fCampoSubTotal, this);
}

TfCampoSubSubTotal::TfCampoSubSubTotal(QWidget* parent)
    : TfCamposLista(QStringLiteral("fCampoSubSubTotal"), QStringLiteral(" FENKWin - Campos"),
                    QStringLiteral("Campo(s) que deve(em) ser sub-sub-totalizado(s):"),
                    QStringLiteral("lbCampoSubSubTotal"), CamposSubSubTotal, MarcaSubSubTotal,
                    QStringLiteral("1"), parent) {
    setWindowFlags(kBordaSimples);
    Traduz(*this);
    Registra(fCampoSubSubTotal, this);
}

TfCampoTotal::TfCampoTotal(QWidget* parent)
    : TfCamposLista(QStringLiteral("fCampoTotal"), QStringLiteral(" FENKWin - Campos"),
                    QStringLiteral("Campo(s) que deve(em) ser totalizado(s):"),
                    QStringLiteral("lbCampoTotal"), CamposTotal, MarcaTotal, QStringLiteral("1"),
                    parent) {
    setWindowFlags(kBordaSimples);
    Traduz(*this);
    Registra(fCampoTotal, this);
}

// The item's text is looked up in Campos_ with PosicaoSemCaixa, so the mark lands on that name's
// own entry wherever the check list places it.
void TfCampoTotal::RegistraMarca(int Indice) {
    const int pos = PosicaoSemCaixa(Campos_, ui->lbCampos->item(Indice)->text());
    Grava(Marcas_, pos,
          ui->lbCampos->isChecked(Indice) ? QStringLiteral("1") : QStringLiteral("0"));
}

// Default "0": new columns start without the number format; the decimals run 0 to 6 starting at 2,
// with the thousands separator on.
TfConfigCampoNumerico::TfConfigCampoNumerico(QWidget* parent)
    : TfCamposLista(QStringLiteral("fConfigCampoNumerico"),
                    QStringLiteral("FENKWin - Campos Numéricos"),
                    QStringLiteral("Usar Configurações em:"), QStringLiteral("lbCamposConfigNum"),
                    CamposConfigNum, MarcaConfigNum, QStringLiteral("0"), parent) {
    ui->gbConfiguracoes->show();
    ui->btOk->setText(QStringLiteral("&Ok"));
    // The decimals are saved as typed and read back as a number.
    ui->sedCasaDecimal->setRange(0, 6);
    ui->sedCasaDecimal->setRestrictedToRange(true);
    ui->sedCasaDecimal->setText(QStringLiteral("2"));
    ui->checkSeparadorMilhar->setChecked(true);
    // Any click on the list records the selected item's mark.
    connectHandler(ui->lbCampos, &QListWidget::itemClicked,
                   [this](QListWidgetItem* item) { RegistraMarca(ui->lbCampos->row(item)); });
    Traduz(*this);
    Registra(fConfigCampoNumerico, this);
}

// Each accessor looks the dialog up by the object name its constructor gives, so repeated calls
// return one instance.
TfCampoSubTotal& CampoSubTotal() {
    return Dialogo<TfCampoSubTotal>(QStringLiteral("fCampoSubTotal"));
}

TfCampoSubSubTotal& CampoSubSubTotal() {
    return Dialogo<TfCampoSubSubTotal>(QStringLiteral("fCampoSubSubTotal"));
}

TfCampoTotal& CampoTotal() {
    return Dialogo<TfCampoTotal>(QStringLiteral("fCampoTotal"));
}

TfConfigCampoNumerico& ConfigCampoNumerico() {
    return Dialogo<TfConfigCampoNumerico>(QStringLiteral("fConfigCampoNumerico"));
}
