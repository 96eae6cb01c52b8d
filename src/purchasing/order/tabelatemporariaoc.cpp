/*
 * Sets up the purchase-order editor's local line table. campos, indices and colunas describe its
 * fields, indexes and grid columns, and CriaTabelaTemporaria applies them to a Table on the local
 * database and binds the grid. LimpaTabelaTemp empties the table and ApagaTabelaTemporaria drops
 * it. The decimal places of prices and quantities are read from ConfigSistema when the columns are
 * built.
 */
#include "purchasing/order/tabelatemporariaoc.h"

#include "db/controlsdisabled.h"
#include "db/localdatabase.h"
#include "db/table.h"
#include "purchasing/quotation/formatocasas.h"
#include "services/uFENK.h"
#include "ui/dbgrid.h"

#include <QList>

namespace {

using kovrel::db::FieldType;
using kovrel::db::Table;

// Other code refers to these fields by name. The third value is the size, used only for string
// fields (0 elsewhere): CODIGO holds 25 characters and OBS holds TamanhoObsItemOC, which is 500.
QList<Table::FieldDef> campos() {
    return {
        {QStringLiteral("CODOC"), FieldType::Integer, 0},
        {QStringLiteral("CODFAMILIA"), FieldType::Integer, 0},
        {QStringLiteral("CODIGO"), FieldType::String, 25},
        {QStringLiteral("CODCCPROJETOS"), FieldType::Integer, 0},
        {QStringLiteral("QTDADE"), FieldType::Float, 0},
        {QStringLiteral("PRECO"), FieldType::Float, 0},
        {QStringLiteral("IPI"), FieldType::Float, 0},
        {QStringLiteral("ICMS"), FieldType::Float, 0},
        {QStringLiteral("PRAZOENTREGA"), FieldType::DateTime, 0},
        {QStringLiteral("QTDADERECEBIDA"), FieldType::Float, 0},
        {QStringLiteral("QTDADEFATURADA"), FieldType::Float, 0},
        {QStringLiteral("DESCRICAO"), FieldType::String, 200},
        {QStringLiteral("CODUSADOCCPROJETOS"), FieldType::String, 10},
        {QStringLiteral("ORIGEM"), FieldType::String, 5},
        {QStringLiteral("UNIDADEENTRADA"), FieldType::String, 5},
        {QStringLiteral("ORIGEMPROGCOMPRAS"), FieldType::String, 2},
        {QStringLiteral("OBS"), FieldType::String, TamanhoObsItemOC},
        {QStringLiteral("CODEMPRESA"), FieldType::Integer, 0},
        {QStringLiteral("CODCOTACAO"), FieldType::Integer, 0},
        {QStringLiteral("QTDADEATENDIDA"), FieldType::Float, 0},
        {QStringLiteral("ICMSST"), FieldType::Float, 0},
        {QStringLiteral("BCICMSST"), FieldType::Float, 0},
        {QStringLiteral("DESCONTO"), FieldType::Float, 0},
        {QStringLiteral("PRECOBRUTO"), FieldType::Float, 0},
        {QStringLiteral("VALORANTIGO"), FieldType::Float, 0},
        {QStringLiteral("QTDADEANTIGA"), FieldType::Float, 0},
    };
}

QList<Table::IndexDef> indices() {
    // Every index except the primary one ignores case. The primary index makes CODOC, CODFAMILIA
    // and CODIGO unique together, so a family and code pair appears only once per order.
    constexpr int semCaixa = Table::IndexDef::CaseInsensitive;
    return {
        {QStringLiteral("CODOC"), QStringLiteral("CODOC;CODFAMILIA;CODIGO"),
         Table::IndexDef::Primary},
        {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), semCaixa},
        {QStringLiteral("PRAZOENTREGA"), QStringLiteral("PRAZOENTREGA"), semCaixa},
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), semCaixa},
        {QStringLiteral("CODUSADOCCPROJETOS"), QStringLiteral("CODUSADOCCPROJETOS"), semCaixa},
    };
}

QList<kovrel::ui::GridColumn> colunas() {
    using kovrel::purchasing::casasDecimais;
    using kovrel::ui::GridColumn;
    // Prices and quantities show and keep the configured decimals; rates
    // and tax amounts two. A number typed with more is rounded as it is
    // entered, so what the cell shows is what the totals sum and the save
    // stores.
    const int preco = casasDecimais(ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0);
    // Without ConfigSistema, prices and quantities both fall back to casasDecimais(0).
    const int qtdade = casasDecimais(ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0);
    // casas of -1 means no fixed format: the display format stays unset and decimals keeps -1 as
    // its marker.
    auto coluna = [](const char* campo, const char* titulo, int casas = -1,
                     bool somenteLeitura = false, bool reticencias = false) {
        GridColumn c{QString::fromLatin1(campo), QString::fromUtf8(titulo)};
        if (casas >= 0)
            c.displayFormat = kovrel::purchasing::formatoCasasDecimais(casas);
        c.decimals = casas;
        c.readOnly = somenteLeitura;
        c.ellipsisButton = reticencias;
        return c;
    };
    // The grid's order differs from the field order: PRECOBRUTO and DESCONTO come before PRECO.
    // CODOC, CODFAMILIA, CODCCPROJETOS, ORIGEM, ORIGEMPROGCOMPRAS, OBS, CODEMPRESA, CODCOTACAO,
    // QTDADEATENDIDA, VALORANTIGO and QTDADEANTIGA have no column. CODIGO and CC/Proj are
    // read-only but have an ellipsis button.
    return {
        coluna("CODIGO", "Código", -1, true, true),
        coluna("DESCRICAO", "Descrição", -1, true),
        coluna("QTDADE", "Qtdade", qtdade),
        coluna("PRECOBRUTO", "Preço Bruto", preco),
        coluna("DESCONTO", "Desconto", preco),
        coluna("PRECO", "Preço Liq.", preco),
        coluna("IPI", "IPI (%)", 2),
        coluna("ICMS", "ICMS (%)", 2),
        coluna("CODUSADOCCPROJETOS", "CC/Proj", -1, true, true),
        coluna("PRAZOENTREGA", "Prazo"),
        coluna("QTDADEFATURADA", "Qt. Fat.", qtdade, true),
        coluna("QTDADERECEBIDA", "Qt. Rec.", qtdade, true),
        coluna("UNIDADEENTRADA", "Unidade"),
        coluna("ICMSST", "ICMSST", 2),
        coluna("BCICMSST", "BCICMSST", 2),
    };
}

} // namespace

QString NomeTabelaTemporariaOC(int CodUsuario, const QTime& Hora) {
    // The name depends only on the user and the second, so two calls by the same user within one
    // second give the same name.
    return QStringLiteral("OC") + QString::number(CodUsuario) +
           Hora.toString(QStringLiteral("HHmmss"));
}

void CriaTabelaTemporaria(kovrel::db::Table& Tabela, kovrel::ui::TDBGrid3D& Grade) {
    // The table is closed before its connection, name and definitions change.
    Tabela.close();
    Tabela.setConnection(&kovrel::db::localDatabase());
    // A null UsuarioLogado gives user code 0 in the name.
    Tabela.setTableName(NomeTabelaTemporariaOC(UsuarioLogado ? UsuarioLogado->CodUsuario : 0,
                                               QTime::currentTime()));
    Tabela.setFieldDefs(campos());
    Tabela.setIndexDefs(indices());
    Tabela.createTable();
    // The grid is bound only after the table exists, and its columns are set after binding.
    Grade.setDataset(&Tabela);
    Grade.setColumns(colunas());
}

void LimpaTabelaTemp(kovrel::db::Table& Tabela) {
    Tabela.open();
    // The guard suspends the linked controls for the whole loop and restores them when it leaves
    // scope, including on an exception.
    const kovrel::db::ControlsDisabled suspensa(Tabela);
    Tabela.first();
    // The loop tests isEmpty rather than eof, so it repeats until no row remains, whatever record
    // deleteRecord leaves current. An empty table deletes nothing.
    while (!Tabela.isEmpty())
        Tabela.deleteRecord();
}

void ApagaTabelaTemporaria(kovrel::db::Table& Tabela) {
    Tabela.close();
    Tabela.deleteTable();
}
