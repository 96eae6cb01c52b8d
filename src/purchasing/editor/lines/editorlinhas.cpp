/*
 * Handles the line grid's events on the shared line table and reaches the order around it only
 * through TContextoLinhas. Entering a column takes a snapshot of the row's ICMS, quantity, price,
 * ICMS-ST base and delivery date in Antigos_; leaving it compares the row with that snapshot to
 * decide whether the order is marked changed and whether its authorisation is removed or kept.
 * Leaving also recomputes the net price and the ICMS-ST, drops empty rows, recomputes the totals
 * and leaves the row in edit. An enter must therefore come before each exit, and the key handler
 * wraps each move between rows in an exit and an enter. The quantity-lock flags apply only when
 * TravaQtdadeProgramada is 1.
 */
#include "purchasing/editor/lines/editorlinhas.h"

#include "db/rowmemo.h"
#include "db/table.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/mensagenslinhas.h"
#include "purchasing/editor/lines/posicaolinha.h"
#include "purchasing/lines/precoslinha.h"
#include "services/uFENK.h"

#include <QStringList>
#include <Qt>
#include <algorithm>

using kovrel::db::Table;

namespace {

// The fields a line typed by the user fills; a line with none of them is
// an empty line the grid appended.
constexpr const char* kCamposDaLinha[] = {
    "CODOC",
    "CODFAMILIA",
    "CODIGO",
    "CODCCPROJETOS",
    "QTDADE",
    "PRECO",
    "IPI",
    "ICMS",
    "PRAZOENTREGA",
    "QTDADERECEBIDA",
    "QTDADEFATURADA",
    "DESCRICAO",
    "CODUSADOCCPROJETOS",
    "ORIGEM",
    "ORIGEMPROGCOMPRAS",
};

// 0 decimals when there is no system configuration.
int CasasDecimaisPreco() {
    return ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0;
}

// A zero is not empty, because its text is "0", so a line whose quantity is 0 still counts as
// filled.
bool vazio(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

// Which lines are empty, kept per line until it changes: every cell left
// checks the whole order.
kovrel::db::RowMemo<bool>& linhasVazias() {
    static kovrel::db::RowMemo<bool> memo;
    return memo;
}

// The lock is on only when the configuration value is exactly 1.
int travaQtdadeProgramada() {
    return ConfigSistema ? ConfigSistema->TravaQtdadeProgramada : 0;
}

} // namespace

// Keeps references only, so the table and the context must outlive the editor.
TEditorLinhas::TEditorLinhas(Table& Tabela, TContextoLinhas& Contexto)
    : Tabela_(Tabela), Contexto_(Contexto) {}

void TEditorLinhas::DefineCampoSelecionado(const QString& Campo) {
    // Upper-cased so that the upper-case column names used below match whatever case the grid
    // reports.
    CampoSelecionado_ = Campo.toUpper();
}

// Resets only ICMS, quantity and price; the ICMS-ST base and the delivery date keep their last
// snapshot.
void TEditorLinhas::ZeraValoresAntigos() {
    Antigos_.ICMS = Antigos_.QTDADE = Antigos_.PRECO = 0;
}

// 0 when there is no row, so a snapshot taken on an empty table is all zeros.
double TEditorLinhas::Valor(const char* Campo) const {
    if (!Tabela_.active() || Tabela_.isEmpty())
        return 0;
    return Tabela_.fieldByName(QString::fromLatin1(Campo))->asFloat();
}

// Writes nothing when there is no row, since Edita then fails.
void TEditorLinhas::Grava(const char* Campo, const QVariant& Valor) {
    if (Edita())
        Tabela_.setFieldValue(QString::fromLatin1(Campo), Valor);
}

// Posts only a pending edit or insert; a row in browse is left alone.
void TEditorLinhas::Posta() {
    const Table::State estado = Tabela_.state();
    if (estado == Table::State::Edit || estado == Table::State::Insert)
        Tabela_.post();
}

// False when there is no row to edit; a row already in edit or insert stays in that state.
bool TEditorLinhas::Edita() {
    if (!Tabela_.active() || Tabela_.isEmpty())
        return false;
    if (Tabela_.state() == Table::State::Browse)
        Tabela_.edit();
    return true;
}

// Cancels only an inserted row with all its line fields empty; a row being edited is never
// cancelled here.
void TEditorLinhas::DescartaLinhaVazia() {
    if (Tabela_.state() == Table::State::Insert && LinhaVazia())
        Tabela_.cancel();
}

void TEditorLinhas::DBGItensColEnter() {
    if (Contexto_.GradeSomenteLeitura())
        return;
    // Without a supplier no snapshot is taken, so Antigos_ keeps the values of the previous enter.
    if (Contexto_.CodFornecedor() == 0) {
        MensagemLinhas(4);
        return;
    }
    Antigos_.ICMS = Valor("ICMS");
    Antigos_.QTDADE = Valor("QTDADE");
    Antigos_.PRECO = Valor("PRECO");
    Antigos_.BCICMSST = Valor("BCICMSST");
    // An invalid date when there is no row.
    Antigos_.PRAZOENTREGA = Tabela_.active() && !Tabela_.isEmpty()
                                ? Tabela_.fieldByName(QStringLiteral("PRAZOENTREGA"))->asDateTime()
                                : QDateTime();
    TravaCampoQtdade();
}

void TEditorLinhas::DBGItensColExit() {
    if (Contexto_.GradeSomenteLeitura())
        return;
    SaiDaColuna();
}

void TEditorLinhas::SaiDaColuna() {
    // Taken first so that MantemAutorizado below puts back the text the field had when the column
    // was left.
    Contexto_.GuardaAutorizadoPor();
    const bool leitura = Contexto_.SomenteLeitura();
    const QString& campo = CampoSelecionado_;
    const bool haLinha = Tabela_.active() && !Tabela_.isEmpty();
    // A change that touches what was authorised.
    const auto alteracao = [&](bool retira) {
        if (leitura)
            return;
        Contexto_.MarcaItensAlterados();
        if (retira)
            Contexto_.RetiraAutorizado();
        else
            Contexto_.MantemAutorizado();
    };

    if (haLinha) {
        if (campo == u"ICMS" && Valor("ICMS") != Antigos_.ICMS)
            alteracao(true);
        // The row is put in edit first, because RecalculaPreco writes through Grava.
        if (campo == u"DESCONTO" || campo == u"PRECOBRUTO") {
            Edita();
            RecalculaPreco();
        }
        if (campo == u"PRAZOENTREGA") {
            QDateTime novo = Tabela_.fieldByName(QStringLiteral("PRAZOENTREGA"))->asDateTime();
            // Set by Tab on this column: the date saved by that Tab is compared instead of the
            // grid's current value.
            if (MarcaPrazo_) {
                novo = PrazoGuardado_;
                MarcaPrazo_ = false;
            }
            // The delivery date alone never removes the authorisation.
            if (novo != Antigos_.PRAZOENTREGA)
                alteracao(false);
        }
        if (campo == u"BCICMSST" && Valor("BCICMSST") != Antigos_.BCICMSST)
            alteracao(true);
        if (campo == u"QTDADE") {
            const double faturada = Valor("QTDADEFATURADA");
            const double recebida = Valor("QTDADERECEBIDA");
            // A quantity of 5 on a line with 8 received is written back as 8 and message 5 shows;
            // the write happens even in read-only mode, where only the marking is skipped.
            if (faturada > Valor("QTDADE") || recebida > Valor("QTDADE")) {
                if (!leitura)
                    Contexto_.MarcaItensAlterados();
                // Never below what was invoiced nor below what was received.
                Grava("QTDADE", std::max(faturada, recebida));
                MensagemLinhas(5);
            }
            // The discount is the whole line's: another quantity spreads
            // it anew.
            RecalculaPreco();
        }
        if (campo == u"PRECO") {
            const double preco = Valor("PRECO");
            // Rounding, and marking the order changed, happen only for a positive price that
            // differs from the snapshot and only outside read-only mode.
            if (preco > 0 && preco != Antigos_.PRECO && !leitura) {
                Contexto_.MarcaItensAlterados();
                Grava("PRECO", kovrel::purchasing::arredondaPreco(preco, CasasDecimaisPreco()));
            }
        }
        // Called for every column; it checks the column itself.
        RecalculaSubstituicao(campo);
        if (!Contexto_.Carregando()) {
            const double qtdade = Valor("QTDADE");
            const double preco = Valor("PRECO");
            // Both the quantity and the price must have changed from positive old values and the
            // line's value must have grown: 10 x 2 = 20 going to 12 x 3 = 36 removes the
            // authorisation, while 12 x 2 with the price unchanged does not.
            if (preco * qtdade > Antigos_.QTDADE * Antigos_.PRECO && qtdade != Antigos_.QTDADE &&
                preco != Antigos_.PRECO && Antigos_.QTDADE > 0 && Antigos_.PRECO > 0)
                Contexto_.RetiraAutorizado();
        }
    }

    // Runs even when there is no row, then the totals, then the row is posted and put back in
    // edit.
    VerificaTabela();
    Contexto_.CalculaTotais();
    Posta();
    Edita();
}

void TEditorLinhas::RecalculaPreco() {
    // gross - discount / quantity. A line without a gross price (one the
    // requirements list or the item list brought) keeps its price, and
    // with no quantity the division fails and the price stays.
    if (Tabela_.fieldByName(QStringLiteral("PRECOBRUTO"))->isNull())
        return;
    // The net price is kept at the decimals the save stores, so the line
    // and the totals show what will be stored.
    const double qtdade = Valor("QTDADE");
    if (qtdade != 0)
        Grava("PRECO", kovrel::purchasing::arredondaPreco(
                           kovrel::purchasing::precoUnitario(Valor("PRECOBRUTO"), Valor("DESCONTO"),
                                                             qtdade, Valor("PRECO")),
                           CasasDecimaisPreco()));
}

void TEditorLinhas::RecalculaSubstituicao(const QString& Campo) {
    // A stock line whose ICMS-ST base was computed (by the item dialog)
    // follows its price, quantity and rates; amounts typed by hand on a
    // line with no base stay as typed.
    static const QStringList afetam = {QStringLiteral("QTDADE"),   QStringLiteral("PRECOBRUTO"),
                                       QStringLiteral("DESCONTO"), QStringLiteral("PRECO"),
                                       QStringLiteral("IPI"),      QStringLiteral("ICMS")};
    // Only for the columns listed, on a stock line, and only when the ICMS-ST base is not 0.
    if (!afetam.contains(Campo) || Valor("BCICMSST") == 0 ||
        Tabela_.fieldByName(QStringLiteral("ORIGEM"))->asString() != u"ITEM")
        return;
    const auto st = Contexto_.SubstituicaoTributaria(
        Tabela_.fieldByName(QStringLiteral("CODIGO"))->asString(),
        Tabela_.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger(), Valor("PRECO"),
        Valor("QTDADE"), Valor("IPI"), Valor("ICMS"));
    // A failed computation keeps the amount and base already on the line.
    if (!st)
        return;
    Grava("ICMSST", st->first);
    Grava("BCICMSST", st->second);
}

bool TEditorLinhas::LinhaVazia() const {
    // Only the 15 listed fields are looked at, so a row whose only filled fields are others, such
    // as OBS or DESCONTO, still counts as empty.
    return std::all_of(std::begin(kCamposDaLinha), std::end(kCamposDaLinha), [this](const char* c) {
        return vazio(Tabela_.fieldByName(QString::fromLatin1(c))->value());
    });
}

// The field indexes are looked up once; the rows are read by index through the memo, so the cursor
// never moves.
bool TEditorLinhas::HaLinhaVazia() const {
    QList<int> campos;
    for (const char* c : kCamposDaLinha)
        campos << Tabela_.fieldByName(QString::fromLatin1(c))->index();
    bool ha = false;
    linhasVazias().forEach(
        Tabela_,
        [&](int linha) {
            return std::all_of(campos.begin(), campos.end(),
                               [&](int campo) { return vazio(Tabela_.valueAt(linha, campo)); });
        },
        [&ha](bool vazia) { ha = ha || vazia; });
    return ha;
}

void TEditorLinhas::VerificaTabela() {
    if (!Tabela_.active())
        return;
    // Re-enabled by the destructor of Reativa on every return path below.
    Tabela_.disableControls();
    struct Reativa {
        Table& t;
        ~Reativa() { t.enableControls(); }
    } reativa{Tabela_};
    // The inserted row being typed is discarded if it is empty and otherwise posted, before the
    // other rows are checked.
    DescartaLinhaVazia();
    Posta();
    if (!HaLinhaVazia())
        return;
    // Rows keep their order; the row we were on moves up by the rows
    // deleted before it.
    const int posicao = Tabela_.recNo();
    int antes = 0;
    int original = 1; // the row's number before any deletion
    Tabela_.first();
    while (!Tabela_.isEmpty() && !Tabela_.eof()) {
        if (LinhaVazia()) {
            const int aqui = Tabela_.recNo();
            if (original < posicao)
                ++antes;
            Tabela_.deleteRecord();
            ++original;
            // Deleting the last row moves back onto a row already seen.
            if (Tabela_.isEmpty() || Tabela_.recNo() < aqui)
                break;
        } else {
            Tabela_.next();
            ++original;
        }
    }
    if (Tabela_.isEmpty())
        return;
    IrParaLinha(Tabela_, posicao - antes);
}

// Returns false only when Down on the last row appends a new row; every other key returns true.
bool TEditorLinhas::DBGItensKeyDown(int Tecla) {
    if (Contexto_.GradeSomenteLeitura())
        return true;
    switch (Tecla) {
    case Qt::Key_Down:
        // On the last row, Down posts it, leaves the column, appends an empty row and takes the
        // snapshot of that new row.
        if (Tabela_.recNo() == Tabela_.recordCount()) {
            Posta();
            DBGItensColExit();
            Tabela_.append();
            DBGItensColEnter();
            return false;
        }
        Posta();
        DBGItensColExit();
        // The snapshot is taken from the next row and the cursor is put back, so the table is
        // still on the original row when the handler returns.
        Tabela_.next();
        DBGItensColEnter();
        Tabela_.prior();
        return true;
    case Qt::Key_Up:
        Posta();
        DBGItensColExit();
        // The same as Down, the other way: the snapshot comes from the previous row and the cursor
        // returns.
        Tabela_.prior();
        DBGItensColEnter();
        Tabela_.next();
        return true;
    case Qt::Key_Tab:
        // Tab on the delivery date posts it and saves it, so that the next column exit compares
        // this saved date.
        if (CampoSelecionado_ == u"PRAZOENTREGA" && Edita()) {
            Tabela_.post();
            PrazoGuardado_ = Tabela_.fieldByName(QStringLiteral("PRAZOENTREGA"))->asDateTime();
            MarcaPrazo_ = true;
        }
        return true;
    default:
        return true;
    }
}

void TEditorLinhas::DBGItensTitleClick(const QString& Campo) {
    const QString campo = Campo.toUpper();
    // Only these four columns sort the grid, by the index named after the field; a click on any
    // other title does nothing.
    if (Tabela_.active() && (campo == u"CODIGO" || campo == u"PRAZOENTREGA" ||
                             campo == u"DESCRICAO" || campo == u"CODUSADOCCPROJETOS"))
        Tabela_.setIndexName(campo);
}

void TEditorLinhas::DBGItensCellClick() {
    if (!Contexto_.GradeSomenteLeitura())
        DBGItensColEnter();
    AjustaColunaQtdade();
}

QString TEditorLinhas::OrigemProgComprasTravada() const {
    // "0" unless the lock configuration is 1 and the row has an origin that is neither empty nor
    // "0"; then that origin is returned as it is.
    if (travaQtdadeProgramada() != 1 || !Tabela_.active() || Tabela_.isEmpty())
        return QStringLiteral("0");
    const QString origem = Tabela_.fieldByName(QStringLiteral("ORIGEMPROGCOMPRAS"))->asString();
    return origem.isEmpty() || origem == u"0" ? QStringLiteral("0") : origem;
}

void TEditorLinhas::TravaCampoQtdade() {
    // Only with the lock configuration at 1 and the quantity column selected; otherwise
    // CampoQtdadeTravado_ keeps its previous value.
    if (travaQtdadeProgramada() != 1 || CampoSelecionado_ != u"QTDADE")
        return;
    CampoQtdadeTravado_ =
        Tabela_.active() && !Tabela_.isEmpty() &&
        Tabela_.fieldByName(QStringLiteral("ORIGEMPROGCOMPRAS"))->asString() == u"1";
}

void TEditorLinhas::AjustaColunaQtdade() {
    // Locked only when the origin is exactly "1".
    ColunaQtdadeTravada_ = OrigemProgComprasTravada() == u"1";
}
