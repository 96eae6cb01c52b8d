/*
 * Fills the purchase-order editor's line table from two sources and searches it by item code.
 * GeraTabelaTemp reads an order's stored stock and service lines with one union query, adds to
 * each line the quotation row it attends and the used code of its project centre, and keeps the
 * stored price and quantity beside the gross price. AtualizaTabelaTemp reads the rows prepared for
 * the logged user instead and converts stock lines to the supplier's units with a coefficient
 * procedure. Both empty the table first, append with its controls disabled and finish on the first
 * row. The two search functions check every row's code and family through one shared per-row memo
 * of text keys.
 */
#include "purchasing/editor/lines/carregalinhas.h"
#include "purchasing/editor/lines/novaslinhas.h"
#include "purchasing/editor/lines/posicaolinha.h"

#include "datamodules/dmCompraSQL.h"
#include "db/controlsdisabled.h"
#include "db/query.h"
#include "db/rowmemo.h"
#include "db/table.h"
#include "db/value.h"
#include "host/hostobjects.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/precoslinha.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"
#include "services/uFENK.h"

using kovrel::db::Query;
using kovrel::db::Table;

namespace {

// The stored lines of an order: its stock lines of items the supplier
// still delivers, and its service lines.
const char* const kLinhasGravadas =
    "select ItensOC.CodIE as Codigo, ItensOC.CodFamilia, ItensOC.CodOC, ItensOC.CodCCProjetos, "
    "IE.Descricao, ItensOC.Qtdade, ItensOC.QtdadeRecebida, ItensOC.QtdadeFaturada, ItensOC.Preco, "
    "ItensOC.IPI, ItensOC.ICMS, ItensOC.PrazoEntrega, 'ITEM' as Origem, "
    "FornecedorIE.UnidadeEntrada, ItensOC.OrigemProgCompras, ItensOC.Obs, ItensOC.ICMSST, "
    "ItensOC.BCICMSST, ItensOC.Desconto "
    "from ItensOC, IE, FornecedorIE "
    "where ItensOC.CodEmpresa = :xCodEmpresa and ItensOC.CodOC = :xCodOC "
    "and IE.CodIE = ItensOC.CodIE and IE.CodFamilia = ItensOC.CodFamilia "
    "and FornecedorIE.CodEmpresa = ItensOC.CodEmpresa "
    "and FornecedorIE.CodPessoa = :xCodFornecedor and FornecedorIE.CodIE = ItensOC.CodIE "
    "and FornecedorIE.CodFamilia = ItensOC.CodFamilia "
    "union "
    "select EtapasEmpresa.Codigo, 0, ItensOCServico.CodOC, ItensOCServico.CodCCProjetos, "
    "Etapas.Descricao, ItensOCServico.Qtdade, ItensOCServico.QtdadeRecebida, "
    "ItensOCServico.QtdadeFaturada, ItensOCServico.Preco, 0, 0, ItensOCServico.Prazo, 'SERV', "
    "Etapas.Unidade, ItensOCServico.OrigemProgCompras, '', 0, 0, 0 "
    "from ItensOCServico, Etapas, EtapasEmpresa "
    "where ItensOCServico.CodEmpresa = :xCodEmpresa and ItensOCServico.CodOC = :xCodOC "
    "and Etapas.CodEtapa = ItensOCServico.CodEtapa "
    "and EtapasEmpresa.CodEmpresa = ItensOCServico.CodEmpresa "
    "and EtapasEmpresa.CodEtapa = ItensOCServico.CodEtapa";

// Rows of Temp_ItensOC for one user; unlike the stored lines they carry no OBS, UNIDADEENTRADA,
// ICMSST, BCICMSST or DESCONTO, so AtualizaTabelaTemp copies none of these.
const char* const kLinhasPreparadas =
    "select CODUSUARIO, CODOC, CODFAMILIA, CODIGO, CODCCPROJETOS, QTDADE, PRECO, IPI, ICMS, "
    "PRAZOENTREGA, QTDADERECEBIDA, QTDADEFATURADA, DESCRICAO, CODUSADOCCPROJETOS, ORIGEM, "
    "ORIGEMPROGCOMPRAS from Temp_ItensOC where CodUsuario = :xCodUsuario";

// Reuses the query component of dmCompraSQL with that name; closing it before replacing the SQL
// makes the next open run the new text, and because the component is shared, two uses of the same
// name must not overlap.
Query& consulta(const char* nome, const char* sql) {
    Query* q = dmCompraSQL->FindComponent<Query>(QString::fromLatin1(nome));
    q->close();
    q->setSql(QString::fromLatin1(sql));
    return *q;
}

// 0 when no company is logged, so lookups then run for company 0.
int empresaLogada() {
    return EmpresaAtual() ? EmpresaAtual()->CodEmpresa : 0;
}

QVariant valor(const Query& q, const char* campo) {
    return q.fieldByName(QString::fromLatin1(campo))->value();
}

// Copies the fields of the row `q` that the line table has under the
// same names.
void copia(Table& t, const Query& q, std::initializer_list<const char*> campos) {
    // Each name must exist under the same name both in the query's result and in the table; the
    // value is passed as read, with no conversion.
    for (const char* c : campos)
        t.setFieldValue(QString::fromLatin1(c), valor(q, c));
}

} // namespace

// Runs C_VERIFICACODUSADOCCPROJETOS for the logged company and the centre and returns its
// XCODUSADO output; any std::exception while preparing or running it gives an empty string, so one
// failed lookup leaves that line's used code empty instead of stopping the load.
QString CodUsadoCCProjetos(int CodCCProjetos) {
    try {
        const auto sp = kovrel::purchasing::procedimentoERP("C_VERIFICACODUSADOCCPROJETOS");
        sp->paramByName(QStringLiteral("XCODEMPRESA"))
            .setAsString(QString::number(empresaLogada()));
        sp->paramByName(QStringLiteral("XCODCCPROJETOS")).setAsInteger(CodCCProjetos);
        sp->execProc();
        return sp->paramByName(QStringLiteral("XCODUSADO")).asString();
    } catch (const std::exception&) {
        return {};
    }
}

void GeraTabelaTemp(Table& Tabela, const TOrdemCompra& Ordem, const QString& NumeroOC) {
    // The grid shows the order's lines once they are all there.
    const kovrel::db::ControlsDisabled suspensa(Tabela);
    // Emptied first so that loading the same order again does not append its lines a second time.
    LimpaTabelaTemp(Tabela);
    // The join with FornecedorIE on the order's supplier is what drops stock lines of items that
    // supplier no longer delivers; service lines have no such join.
    Query& q = consulta("qTabelaTemp", kLinhasGravadas);
    q.paramByName(QStringLiteral("xCodOC")).setAsInteger(Ordem.CodOC);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(Ordem.CodEmpresa);
    q.paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(Ordem.CodFornecedor);
    q.open();
    // The quotation query is shared and reopened for each line with that line's family and code,
    // so each line gets its own quotation row.
    Query& cotacao = *ConsultaCotacao()->qPopulaTempCotacao;
    for (q.first(); !q.eof(); q.next()) {
        // Closed before the parameters change so that the open below runs again for this line.
        cotacao.close();
        cotacao.paramByName(QStringLiteral("xCodOC")).setAsInteger(Ordem.CodOC);
        cotacao.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(Ordem.CodEmpresa);
        cotacao.paramByName(QStringLiteral("xCodFamiliaEtapa"))
            .setAsInteger(valor(q, "CODFAMILIA").toInt());
        cotacao.paramByName(QStringLiteral("xCodigo")).setAsString(valor(q, "CODIGO").toString());
        cotacao.open();

        // A null centre skips the procedure and leaves the used code empty.
        const QVariant centro = valor(q, "CODCCPROJETOS");
        const QString usado = centro.isNull() ? QString() : CodUsadoCCProjetos(centro.toInt());

        // Read as numbers here for the gross price worked out after the fields are copied.
        const double qtdade = q.fieldByName(QStringLiteral("QTDADE"))->asFloat();
        const double preco = q.fieldByName(QStringLiteral("PRECO"))->asFloat();
        const double desconto = q.fieldByName(QStringLiteral("DESCONTO"))->asFloat();

        Tabela.append();
        // The order number comes from the editor's text; QString::toInt gives 0 for text that is
        // not a number.
        Tabela.setFieldValue(QStringLiteral("CODOC"), NumeroOC.toInt());
        copia(Tabela, q,
              {"CODFAMILIA", "CODIGO", "CODCCPROJETOS", "QTDADE", "PRECO", "IPI", "ICMS",
               "PRAZOENTREGA", "QTDADERECEBIDA", "QTDADEFATURADA", "DESCRICAO"});
        Tabela.setFieldValue(QStringLiteral("CODUSADOCCPROJETOS"), UsadoDaLinha(usado));
        copia(Tabela, q, {"ORIGEM", "UNIDADEENTRADA", "ORIGEMPROGCOMPRAS", "OBS"});
        // Only a line that attends a quotation gets its company, quotation and attended quantity;
        // otherwise these three fields are not set.
        if (!cotacao.isEmpty()) {
            Tabela.setFieldValue(QStringLiteral("CODEMPRESA"), valor(cotacao, "CODEMPRESA"));
            Tabela.setFieldValue(QStringLiteral("CODCOTACAO"), valor(cotacao, "CODCOTACAO"));
            Tabela.setFieldValue(QStringLiteral("QTDADEATENDIDA"),
                                 valor(cotacao, "QTDADE_ATENDIDA"));
        }
        copia(Tabela, q, {"ICMSST", "BCICMSST", "DESCONTO"});
        // The gross price is derived from the stored net price, the discount and the quantity, so
        // that editing the discount or the gross price later can work the net price back out.
        Tabela.setFieldValue(QStringLiteral("PRECOBRUTO"),
                             kovrel::purchasing::precoBrutoGravado(preco, desconto, qtdade));
        // The stored price and quantity stay beside the editable ones so that the save can compare
        // them for its change log.
        Tabela.setFieldValue(QStringLiteral("VALORANTIGO"), preco);
        Tabela.setFieldValue(QStringLiteral("QTDADEANTIGA"), qtdade);
        Tabela.post();
    }
    // Closed only after the loop, since it is reopened once for each line.
    cotacao.close();
    q.close();
    Tabela.first();
}

void AtualizaTabelaTemp(Table& Tabela, int CodFornecedor, const QString& NumeroOC) {
    const kovrel::db::ControlsDisabled suspensa(Tabela);
    LimpaTabelaTemp(Tabela);
    Query& q = consulta("qTempItens", kLinhasPreparadas);
    // 0 when no user is logged, which reads only rows prepared for user 0.
    q.paramByName(QStringLiteral("xCodUsuario"))
        .setAsInteger(UsuarioLogado ? UsuarioLogado->CodUsuario : 0);
    q.open();
    // Prepared once and run again for each stock line with new parameters.
    const auto coeficiente = kovrel::purchasing::procedimentoERP("VERIFICACOEFICIENTE");
    for (q.first(); !q.eof(); q.next()) {
        // Here a centre of 0 means none, whereas the stored lines test for null.
        const int centro = int(q.fieldByName(QStringLiteral("CODCCPROJETOS"))->asInteger());
        const QString usado = centro != 0 ? CodUsadoCCProjetos(centro) : QString();
        // Only stock lines are converted; service lines keep their prepared quantity and price.
        const bool item = valor(q, "ORIGEM").toString() == u"ITEM";
        double qtdade = q.fieldByName(QStringLiteral("QTDADE"))->asFloat();
        QVariant preco = valor(q, "PRECO");
        if (item) {
            coeficiente->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresaLogada());
            coeficiente->paramByName(QStringLiteral("XCODFAMILIA"))
                .setAsInteger(valor(q, "CODFAMILIA").toInt());
            coeficiente->paramByName(QStringLiteral("XCODIE"))
                .setAsString(valor(q, "CODIGO").toString());
            coeficiente->paramByName(QStringLiteral("XCODFORNECEDOR")).setAsInteger(CodFornecedor);
            coeficiente->execProc();
            // In the supplier's units, the price with it so the line is
            // worth what the requirement was; an item without a coefficient
            // keeps both as prepared rather than failing the whole load.
            const double c = coeficiente->paramByName(QStringLiteral("XCOEFICIENTE")).asFloat();
            // When a quantity is suggested the price follows the same coefficient: a price of 2
            // with a coefficient of 12 becomes 24; a null price stays null.
            if (const auto sugerida = kovrel::purchasing::qtdadeSugerida(qtdade, c)) {
                qtdade = *sugerida;
                if (!preco.isNull())
                    preco = preco.toDouble() * c;
            }
        }
        Tabela.append();
        Tabela.setFieldValue(QStringLiteral("CODOC"), NumeroOC.toInt());
        copia(Tabela, q, {"CODFAMILIA", "CODIGO", "CODCCPROJETOS"});
        Tabela.setFieldValue(QStringLiteral("QTDADE"), qtdade);
        // Written after the conversion, so the table holds the converted values and not the
        // prepared ones.
        Tabela.setFieldValue(QStringLiteral("PRECO"), preco);
        copia(Tabela, q,
              {"IPI", "ICMS", "PRAZOENTREGA", "QTDADERECEBIDA", "QTDADEFATURADA", "DESCRICAO"});
        Tabela.setFieldValue(QStringLiteral("CODUSADOCCPROJETOS"), UsadoDaLinha(usado));
        copia(Tabela, q, {"ORIGEM", "ORIGEMPROGCOMPRAS"});
        // The requirement's price is the line's gross price, with no
        // discount: the order's totals count the line from the start.
        Tabela.setFieldValue(QStringLiteral("PRECOBRUTO"), preco);
        Tabela.setFieldValue(QStringLiteral("DESCONTO"), 0);
        Tabela.post();
    }
    q.close();
    Tabela.first();
}

namespace {

// A line's code and family as text, kept per line until it changes: every
// inclusion checks the whole order for its item.
struct Chave {
    // Both hashes are computed once, when the key is built, and not each time a row is compared.
    Chave(QString c, QString f)
        : codigo(std::move(c)), familia(std::move(f)), hashCodigo(qHash(codigo)),
          hashFamilia(qHash(familia)) {}
    QString codigo, familia;
    // Most lines differ from the one looked for: told apart by the hashes.
    size_t hashCodigo, hashFamilia;
};

// One memo for the whole program, shared by every table passed to achaLinha.
kovrel::db::RowMemo<Chave>& chaves() {
    static kovrel::db::RowMemo<Chave> memo;
    return memo;
}

// Some line's code and family please `igual`; the table posts its edit
// and goes back to its row number.
template <class Igual> bool achaLinha(Table& Tabela, Igual igual) {
    // An inactive or empty table answers false without moving.
    if (!Tabela.active() || Tabela.isEmpty())
        return false;
    bool achou = false;
    NaMesmaLinha(Tabela, [&] {
        Tabela.checkBrowseMode();
        const kovrel::db::Field& codigo = *Tabela.fieldByName(QStringLiteral("CODIGO"));
        const kovrel::db::Field& familia = *Tabela.fieldByName(QStringLiteral("CODFAMILIA"));
        // Values are turned into text according to their field type, so the searches compare text
        // and not the stored types.
        const auto texto = [&Tabela](int linha, const kovrel::db::Field& f) {
            return kovrel::db::valueAsString(Tabela.valueAt(linha, f.index()), f.dataType());
        };
        // Visits every row; once one matches, the || keeps igual from being called again, so the
        // rest of the rows cost only the visit.
        chaves().forEach(
            Tabela,
            [&](int linha) {
                return Chave{texto(linha, codigo), texto(linha, familia)};
            },
            [&](const Chave& c) { achou = achou || igual(c); });
    });
    return achou;
}

} // namespace

// The sought hashes are computed once; a line matches only when both hashes and then both texts
// are equal, and the cheap hash test rejects most lines before any text is compared.
bool AchaItemTabelaTemp(Table& Tabela, const QString& Codigo, const QString& CodFamilia) {
    const size_t codigo = qHash(Codigo), familia = qHash(CodFamilia);
    return achaLinha(Tabela, [&](const Chave& c) {
        return c.hashCodigo == codigo && c.hashFamilia == familia && c.codigo == Codigo &&
               c.familia == CodFamilia;
    });
}

// Compares the code only, so a stock line whose code is the same also counts as found.
bool AchaServicoTabelaTemp(Table& Tabela, const QString& Codigo) {
    const size_t codigo = qHash(Codigo);
    return achaLinha(Tabela,
                     [&](const Chave& c) { return c.hashCodigo == codigo && c.codigo == Codigo; });
}
