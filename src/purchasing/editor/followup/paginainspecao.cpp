/*
 * Binds the editor's inspection page to TInspecaoOC. The constructor looks up every named control
 * on the form, throwing when one is missing. It connects the radios, edits and buttons so that
 * each user change calls the Modificado action. Mostra writes a TInspecaoOC into the controls with
 * mostrando_ set, so the change signals this raises are not reported. Le reads the controls back,
 * taking user codes and dates from members set by Mostra or by the confirm buttons.
 */
#include "purchasing/editor/followup/paginainspecao.h"

#include "datamodules/dmDados.h"
#include "host/hosttext.h"
#include "purchasing/editor/followup/anexoinspecao.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/radiogroup.h"
#include "ui/slotguard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using kovrel::ui::RadioGroup;

namespace {

const QString kTela = QStringLiteral("fOrdemCompra");
const QString kTitulo = QStringLiteral("FENKWin");

// Position k in each array pairs with position k of the field arrays in Mostra and Le. A control
// added here needs its field at the same place in both, and the loop counts 6 and 8 must change
// with it.
const char* const kRadios[] = {"rgEspecificacao", "rgQuantidade", "rgPrazo",
                               "rgPreco",         "rgDisposicao", "rgEmitirRNCR"};
const char* const kEdits[] = {"edNF",    "edEspecificacao", "edQtdade", "edPrazo",
                              "edPreco", "edOBS",           "edOBS2",   "feDocumento"};

// The text of an edit or panel, whichever widget the form uses for it.
QString Texto(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

void DefineTexto(QWidget* w, const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(t);
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->setPlainText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
}

// Reports every change the user makes to an edit.
void AoMudar(QWidget* w, QObject* contexto, const std::function<void()>& f) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        kovrel::ui::connectGuarded(e, &QLineEdit::textChanged, contexto, f);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        kovrel::ui::connectGuarded(e, &QPlainTextEdit::textChanged, contexto, f);
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        kovrel::ui::connectGuarded(e, &QTextEdit::textChanged, contexto, f);
}

QString TextoData(const QDate& d) {
    return d.isValid() ? kovrel::text::dateToStr(d) : QString();
}

} // namespace

// Searches for the control by object name anywhere below the form, on every call. A missing
// control throws rather than returning null.
template <class T> T* TPaginaInspecao::Controle(const char* Nome) const {
    T* c = form_.findChild<T*>(QString::fromLatin1(Nome));
    if (!c)
        throw kovrel::EInvalidOperation(QStringLiteral("Controle ausente: ") +
                                        QString::fromLatin1(Nome));
    return c;
}

TPaginaInspecao::TPaginaInspecao(QWidget& Formulario, Acoes A)
    : QObject(&Formulario), form_(Formulario), acoes_(std::move(A)),
      qInspecaoOC_(dmDados->Conexao()) {
    qInspecaoOC_.setSql(SQLInspecaoOC());
    for (const char* nome : kRadios)
        kovrel::ui::connectGuarded(Controle<RadioGroup>(nome), &RadioGroup::changed, this,
                                   [this] { Altera(); });
    for (const char* nome : kEdits)
        AoMudar(Controle<QWidget>(nome), this, [this] { Altera(); });
    // Emitir index 0 shows the attachment box. Any other index, including -1, hides it.
    kovrel::ui::connectGuarded(
        Controle<RadioGroup>("rgEmitirRNCR"), &RadioGroup::changed, this,
        [this](int i) { Controle<QGroupBox>("gbAnexo")->setVisible(i == 0); });
    // feDocumento has two handlers: the generic one above and this one, which also refreshes
    // bAbrir and calls HabilitaSalvar unless Mostra is running.
    AoMudar(Controle<QWidget>("feDocumento"), this, [this] {
        HabilitaAbrir();
        if (!mostrando_ && acoes_.HabilitaSalvar)
            acoes_.HabilitaSalvar();
    });
    // Set once here, because the document's initial text raised no change signal.
    HabilitaAbrir();
    kovrel::ui::connectGuarded(Controle<QAbstractButton>("btConfirmaInspecao"),
                               &QAbstractButton::clicked, this,
                               [this] { btConfirmaInspecaoClick(); });
    kovrel::ui::connectGuarded(Controle<QAbstractButton>("btConfirmaDisposicao"),
                               &QAbstractButton::clicked, this,
                               [this] { btConfirmaDisposicaoClick(); });
    kovrel::ui::connectGuarded(Controle<QAbstractButton>("bAbrir"), &QAbstractButton::clicked, this,
                               [this] { bAbrirClick(); });
}

void TPaginaInspecao::HabilitaAbrir() {
    Controle<QAbstractButton>("bAbrir")->setEnabled(
        !Texto(Controle<QWidget>("feDocumento")).isEmpty());
}

void TPaginaInspecao::Altera() {
    if (!mostrando_ && acoes_.Modificado)
        acoes_.Modificado();
}

void TPaginaInspecao::Mostra(const TInspecaoOC& I) {
    mostrando_ = true;
    // The guard clears mostrando_ on every exit, including an exception thrown by Controle, so
    // later user changes are reported again.
    struct Restaura {
        bool& f;
        ~Restaura() { f = false; }
    } restaura{mostrando_};
    const int indices[] = {I.StatusInspecao, I.StatusQtdade, I.StatusPrazo,
                           I.StatusPreco,    I.Disposicao,   I.Emitir};
    for (int k = 0; k < 6; ++k)
        Controle<RadioGroup>(kRadios[k])->setItemIndex(indices[k]);
    const QString textos[] = {I.NF,       I.CodInspecao, I.CodQtdade, I.CodPrazo,
                              I.CodPreco, I.Obs,         I.Obs2,      I.RNCR};
    for (int k = 0; k < 8; ++k)
        DefineTexto(Controle<QWidget>(kEdits[k]), textos[k]);
    // Codes and dates are kept in members rather than read back from the panels, which hold only
    // names and formatted dates. Le takes them from here.
    codRecebimento_ = I.CodUsuarioRecebimento;
    dataRecebimento_ = I.DataRecebimento;
    codDisposicao_ = I.CodUsuarioDisposicao;
    dataDisposicao_ = I.DataDisposicao;
    DefineTexto(Controle<QWidget>("pnRecebimento"), I.UsuarioRecebimento);
    DefineTexto(Controle<QWidget>("pnDTRecebimento"), TextoData(I.DataRecebimento));
    DefineTexto(Controle<QWidget>("pnDisposicao"), I.UsuarioDisposicao);
    DefineTexto(Controle<QWidget>("pnDTDisposicao"), TextoData(I.DataDisposicao));
    Controle<QGroupBox>("gbAnexo")->setVisible(I.Emitir == 0);
    // Also when the name shown is the one already there (no change).
    HabilitaAbrir();
}

void TPaginaInspecao::Carrega(int CodOC, int CodEmpresa) {
    Mostra(CarregaInspecaoOC(qInspecaoOC_, CodOC, CodEmpresa));
}

TInspecaoOC TPaginaInspecao::Le() const {
    TInspecaoOC I;
    int* indices[] = {&I.StatusInspecao, &I.StatusQtdade, &I.StatusPrazo,
                      &I.StatusPreco,    &I.Disposicao,   &I.Emitir};
    for (int k = 0; k < 6; ++k)
        *indices[k] = Controle<RadioGroup>(kRadios[k])->itemIndex();
    QString* textos[] = {&I.NF,       &I.CodInspecao, &I.CodQtdade, &I.CodPrazo,
                         &I.CodPreco, &I.Obs,         &I.Obs2,      &I.RNCR};
    for (int k = 0; k < 8; ++k)
        *textos[k] = Texto(Controle<QWidget>(kEdits[k]));
    I.CodUsuarioRecebimento = codRecebimento_;
    I.UsuarioRecebimento = Texto(Controle<QWidget>("pnRecebimento"));
    I.DataRecebimento = dataRecebimento_;
    I.CodUsuarioDisposicao = codDisposicao_;
    I.UsuarioDisposicao = Texto(Controle<QWidget>("pnDisposicao"));
    I.DataDisposicao = dataDisposicao_;
    return I;
}

void TPaginaInspecao::btConfirmaInspecaoClick() {
    if (Confirma(kTela, kTitulo, QStringLiteral("Inspeção de material/serviço.<enter>Confirma ?"),
                 62) != kovrel::ui::mrYes)
        return;
    // Records the logged user and today's date in the page's members, where Le picks them up. The
    // panels only show them.
    codRecebimento_ = UsuarioLogado->CodUsuario;
    dataRecebimento_ = QDate::currentDate();
    DefineTexto(Controle<QWidget>("pnRecebimento"),
                kovrel::host::readHostText(UsuarioLogado->UserName));
    DefineTexto(Controle<QWidget>("pnDTRecebimento"), TextoData(dataRecebimento_));
    // Called directly, because setting the panels' text is not connected to Altera.
    Altera();
}

void TPaginaInspecao::btConfirmaDisposicaoClick() {
    if (Confirma(kTela, kTitulo, QStringLiteral("Disposição de material/serviço.<enter>Confirma ?"),
                 63) != kovrel::ui::mrYes)
        return;
    codDisposicao_ = UsuarioLogado->CodUsuario;
    dataDisposicao_ = QDate::currentDate();
    DefineTexto(Controle<QWidget>("pnDisposicao"),
                kovrel::host::readHostText(UsuarioLogado->UserName));
    DefineTexto(Controle<QWidget>("pnDTDisposicao"), TextoData(dataDisposicao_));
    Altera();
}

void TPaginaInspecao::bAbrirClick() {
    // The result is not used, since AbreAnexoInspecao shows its own message when it fails.
    AbreAnexoInspecao(Texto(Controle<QWidget>("feDocumento")));
}
