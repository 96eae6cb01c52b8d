/*
 * Writes a new line into the line table field by field. Also holds the helpers that pick a line's
 * project centre, trim its code used and read a date text. AcrescentaLinha appends, writes every
 * field, posts and then reopens the row for editing. Optional values that are absent are not
 * written at all, so their fields keep whatever the append left. Prices are first rounded through
 * arredondaPreco to the configured number of price decimals.
 */
#include "purchasing/editor/lines/novaslinhas.h"

#include "db/table.h"
#include "purchasing/lines/precoslinha.h"
#include "services/uFENK.h"

using kovrel::db::Table;

namespace {

void grava(Table& t, const char* campo, const QVariant& valor) {
    t.setFieldValue(QString::fromLatin1(campo), valor);
}
// An empty optional leaves the field blank.
void gravaSeHa(Table& t, const char* campo, const std::optional<double>& valor) {
    // Unlike grava, this writes nothing for an empty optional.
    if (valor)
        grava(t, campo, QVariant(*valor));
}

// The places come from CasasDecimaisPreco, or 0 when no system configuration is loaded.
std::optional<double> Preco(const std::optional<double>& valor) {
    if (!valor)
        return valor;
    return kovrel::purchasing::arredondaPreco(
        *valor, ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0);
}

} // namespace

void AcrescentaLinha(Table& Tabela, const QString& NumeroOC, const TNovaLinha& Linha) {
    Tabela.append();
    // A NumeroOC that is not a number becomes 0.
    grava(Tabela, "CODOC", NumeroOC.toInt());
    grava(Tabela, "CODFAMILIA", Linha.CodFamilia);
    grava(Tabela, "CODIGO", Linha.Codigo);
    grava(Tabela, "DESCRICAO", Linha.Descricao);
    grava(Tabela, "ORIGEM", Linha.Origem);
    grava(Tabela, "UNIDADEENTRADA", Linha.UnidadeEntrada);
    grava(Tabela, "ORIGEMPROGCOMPRAS", Linha.OrigemProgCompras);
    if (Linha.PrazoEntrega.isValid())
        grava(Tabela, "PRAZOENTREGA", Linha.PrazoEntrega.startOfDay());
    grava(Tabela, "QTDADE", Linha.Qtdade);
    // Prices at the decimals the save stores; nothing invoiced or received
    // yet.
    gravaSeHa(Tabela, "PRECO", Preco(Linha.Preco));
    gravaSeHa(Tabela, "PRECOBRUTO", Preco(Linha.PrecoBruto));
    grava(Tabela, "QTDADEFATURADA", 0.0);
    grava(Tabela, "QTDADERECEBIDA", 0.0);
    gravaSeHa(Tabela, "DESCONTO", Linha.Desconto);
    gravaSeHa(Tabela, "IPI", Linha.IPI);
    gravaSeHa(Tabela, "ICMS", Linha.ICMS);
    gravaSeHa(Tabela, "ICMSST", Linha.ICMSST);
    gravaSeHa(Tabela, "BCICMSST", Linha.BCICMSST);
    gravaSeHa(Tabela, "VALORANTIGO", Linha.ValorAntigo);
    gravaSeHa(Tabela, "QTDADEANTIGA", Linha.QtdadeAntiga);
    if (Linha.CodCCProjetos != 0)
        grava(Tabela, "CODCCPROJETOS", Linha.CodCCProjetos);
    grava(Tabela, "CODUSADOCCPROJETOS", UsadoDaLinha(Linha.CodUsadoCCProjetos));
    // Posting first stores the row in the table. The edit then leaves it open for the grid.
    Tabela.post();
    Tabela.edit();
}

void CentroCustosDaLinha(TNovaLinha& Linha, int TagDialogo, const QString& TextoDialogo,
                         int CodCCProjetosOrdem, const QString& TextoOrdem) {
    // With tag 0, both the code and the text come from the order. With tag 7, the code is 7 and
    // the text is the dialog's.
    Linha.CodCCProjetos = TagDialogo != 0 ? TagDialogo : CodCCProjetosOrdem;
    Linha.CodUsadoCCProjetos = TagDialogo != 0 ? TextoDialogo : TextoOrdem;
}

QString UsadoDaLinha(const QString& CodigoUsado) {
    // "ABCDEFGHIJKL" becomes "ABCDEFGHIJ". Shorter texts are unchanged.
    return CodigoUsado.left(10);
}

QDate DataDoTexto(const QString& Texto) {
    // The text is trimmed and must be day/month/four-digit year. The mask with only slashes fails
    // to parse.
    return QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
