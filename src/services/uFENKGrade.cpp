// Per-user grid layouts from table ConfigTabelas.
#include "datamodules/dmGeralSQL.h"
#include "db/query.h"
#include "services/uEstiloFonte.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "ui/colors.h"

#include <QHeaderView>

using kovrel::db::Field;
using kovrel::db::Query;
using kovrel::ui::GridColumn;
using kovrel::ui::TDBGrid3D;

namespace {

// The user and the table are bound, never written into the text.
const QString kListaCampos = QStringLiteral(
    "select nomeTabela, nomeCampo, posicao, VisivelGrid visivel, cAlinhamento, cCor, cfNome, "
    "cfCor, cfTamanho, cfEstilo, tAlinhamento, tLegenda, tCor, tfNome, tfCor, tfTamanho, "
    "tfEstilo, largura, permissao from ConfigTabelas where codUsuario = :xCodUsuario and "
    "Upper(nomeTabela) = :xNomeTabela and Permissao <> 'N' and VisivelGrid = 'TRUE' and "
    "Posicao <> -1 order by posicao");

// Only taCenter and taLeftJustify are recognised; any other text, empty included, gives right
// alignment.
Qt::Alignment alinhamento(const QString& valor) {
    if (valor == QLatin1String("taCenter"))
        return Qt::AlignHCenter;
    if (valor == QLatin1String("taLeftJustify"))
        return Qt::AlignLeft;
    return Qt::AlignRight;
}

// A null field gives nullopt, which the callers below use to keep the column's current value.
std::optional<qint64> numero(const Query& q, const char* nome) {
    const Field* f = q.fieldByName(QLatin1String(nome));
    if (f->isNull())
        return std::nullopt;
    return f->asInteger();
}

// Narrows the field's 64-bit value to int with a plain cast.
std::optional<int> inteiro(const Query& q, const char* nome) {
    const std::optional<qint64> n = numero(q, nome);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

QString texto(const Query& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome))->asString();
}

// The font with the row's name, size and style; unchanged (possibly the
// grid's own) when the row sets none of them.
std::optional<QFont> fonte(const std::optional<QFont>& atual, const QFont& daGrade,
                           const QString& nome, std::optional<int> tamanho, int estilo) {
    // A size counts only when present and above zero, so 0 or null keeps the base size.
    const bool comTamanho = tamanho && *tamanho > 0;
    // When the row sets no name, no positive size and no style from 1 to 16, the column's font
    // stays as it was, even unset.
    if (nome.isEmpty() && !comTamanho && (estilo < 1 || estilo > 16))
        return atual;
    // Starts from the column's own font, else from the grid's or header's font passed as daGrade.
    QFont f = atual.value_or(daGrade);
    if (!nome.isEmpty())
        f.setFamily(nome);
    if (comTamanho)
        f.setPointSize(*tamanho);
    // AplicaEstiloFonte ignores codes outside 1 to 16, so a row with only a name (style 0) keeps
    // the base font's styles.
    AplicaEstiloFonte(f, estilo);
    return f;
}

// A null colour column leaves destino untouched.
void cor(QColor& destino, std::optional<qint64> numero) {
    if (numero)
        destino = kovrel::ui::colorFromNumber(*numero);
}

} // namespace

// Throws before touching the query, so nothing changes on the grid when no user is logged in.
void TfFENK::ConfiguraGrid(TDBGrid3D& Grade, const QString& NomeTabela) {
    if (!UsuarioLogado)
        throw kovrel::EInvalidOperation(QStringLiteral("Nenhum usuário logado"));
    // The shared query is closed and re-pointed at the layout statement; it stays open after
    // return, and LeConfigCampo locates rows in it.
    Query& q = *dmGeralSQL->qListaCampos;
    q.close();
    q.setSql(kListaCampos);
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(UsuarioLogado->CodUsuario);
    // Upper-cased to match Upper(nomeTabela) in the statement, so table names compare without
    // case.
    q.paramByName(QStringLiteral("xNomeTabela")).setAsString(NomeTabela.toUpper());
    q.open();
    q.first();

    // A failure to clear is swallowed and the rebuild goes on.
    try {
        Grade.clearColumns();
    } catch (...) {
        // The rebuild replaces whatever was there.
    }
    // The guard empties ListaCampos_ on every exit, normal or thrown, so the list exists only
    // during the rebuild; a later direct call to AplicaFormatoColunas finds it empty and formats
    // no column.
    struct Libera {
        std::vector<TRegistro>& lista;
        ~Libera() { lista.clear(); }
    } libera{ListaCampos_};
    ListaCampos_.clear();
    // Rows come in posicao order, so column i and ListaCampos_[i] name the same field.
    for (; !q.eof(); q.next()) {
        const QString campo = texto(q, "NOMECAMPO");
        Grade.addColumn(GridColumn(campo));
        ListaCampos_.push_back(
            {campo, static_cast<int>(q.fieldByName(QStringLiteral("POSICAO"))->asInteger())});
    }
    // Runs while ListaCampos_ is still filled and the query still open, both of which the
    // formatting reads.
    AplicaFormatoColunas(Grade, NomeTabela);
}

void TfFENK::AplicaFormatoColunas(TDBGrid3D& Grade, const QString& NomeTabela) {
    // The smaller count keeps i inside both the grid's columns and the field list.
    const int colunas = std::min(Grade.columnCount(), static_cast<int>(ListaCampos_.size()));
    for (int i = 0; i < colunas; ++i) {
        // Refreshes the member ConfigCampo, which c below refers to.
        LeConfigCampo(NomeTabela, ListaCampos_[static_cast<size_t>(i)].NomeCampo);
        const TConfigCampo& c = ConfigCampo;
        // A copy of the column: it is edited field by field and written back by setColumn.
        GridColumn col = Grade.column(i);

        col.alignment = alinhamento(c.cAlinhamento);
        cor(col.color, c.cCor);
        cor(col.fontColor, c.cfCor);
        // The cell font builds on the grid's font; the title font below builds on the header's.
        col.font = fonte(col.font, Grade.font(), c.cfNome, c.cfTamanho, c.cfEstilo);

        col.titleAlignment = alinhamento(c.tAlinhamento);
        col.title = c.tLegenda;
        cor(col.titleColor, c.tCor);
        cor(col.titleFontColor, c.tfCor);
        col.titleFont = fonte(col.titleFont, Grade.horizontalHeader()->font(), c.tfNome,
                              c.tfTamanho, c.tfEstilo);

        // A null width keeps the column's current width.
        if (c.largura)
            col.width = *c.largura;
        Grade.setColumn(i, col);
    }
}

void TfFENK::LeConfigCampo(const QString& NomeTabela, const QString& NomeCampo) {
    Q_UNUSED(NomeTabela); // the layout query holds that table's rows only
    try {
        Query& q = *dmGeralSQL->qListaCampos;
        // The fields below are read from whichever row is current after the locate.
        q.locate(QStringLiteral("NOMECAMPO"), NomeCampo);
        TConfigCampo c;
        c.cAlinhamento = texto(q, "CALINHAMENTO");
        c.cfNome = texto(q, "CFNOME");
        c.cfCor = numero(q, "CFCOR");
        c.cfTamanho = inteiro(q, "CFTAMANHO");
        // A null style becomes 0, which fonte treats as no style.
        c.cfEstilo = inteiro(q, "CFESTILO").value_or(0);
        c.tAlinhamento = texto(q, "TALINHAMENTO");
        c.tLegenda = texto(q, "TLEGENDA");
        c.tCor = numero(q, "TCOR");
        c.tfNome = texto(q, "TFNOME");
        c.tfCor = numero(q, "TFCOR");
        c.tfTamanho = inteiro(q, "TFTAMANHO");
        c.tfEstilo = inteiro(q, "TFESTILO").value_or(0);
        c.cCor = numero(q, "CCOR");
        c.largura = inteiro(q, "LARGURA");
        // Assigned only after every field was read, so a failure part way never leaves ConfigCampo
        // half written.
        ConfigCampo = c;
    } catch (const kovrel::Exception& E) {
        // The error is reported and swallowed, so AplicaFormatoColunas goes on with the next
        // column.
        TrataErro(E, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
}
