/*
 * Builds every query of the stock data module once, in the constructor, through a local helper
 * that adds a named query on the connection and gives it its statement. The entries and exits
 * lists share one item-and-window condition and one newest-first order; the print copies are made
 * from those lists' finished statements. Some queries start with no statement, and other code
 * gives them one later. LocalDisponivel reuses a private scratch query and rewrites its statement
 * on every call.
 */
#include "datamodules/dmEstoqueSQL.h"

#include "db/query.h"

namespace {

// Where every movement list of an item stands: company, family, item,
// and the window of days [xLimInf, xLimSup] of its date.
const char* const kCondicaoMovimentos =
    "MovStq.CodEmpresa = :xCodEmpresa and MovStq.CodFamilia = :xCodFamilia "
    "and MovStq.CodIE = :xCodIE and trunc(MovStq.DataHora) between :xLimInf and :xLimSup "
    "and Moedas.CodMoeda = MovStq.CodMoeda and Usuario.CodUsuario = MovStq.CodUsuario "
    "and CCProjetos.CodCCProjetos(+) = MovStq.CodCCProjetos "
    "and CCProjetos.CodEmpresa(+) = :xCodEmpresa ";

// Appended last, after the group by clause, to qEntradas and qSaidas; SQLSaidasSemOrdem leaves it
// off, so its text ends at the group by.
const char* const kOrdemMovimentos = " Order By DataHora DESC";

} // namespace

// Each list's Total is its quantity at the row's unit price.
QString SQLSaidasSemOrdem() {
    // Only rows with ES 'S' are read. Rows that share document, type, observation, timestamp,
    // project, user, unit price, currency and historical cost become one row, and numSaidas counts
    // them. For example, two exits of 3 and 2 at price 10 give Qtdade 5, numSaidas 2, PrecoTotal
    // 50 and Total 50. The condition string ends in a space, and "group by" depends on that space
    // to stay a separate word.
    return QStringLiteral(
               "select sum(MovStq.Qtdade) as Qtdade, count(*) as numSaidas, Moedas.Simbolo, "
               "MovStq.PrecoUnitarioStq, sum(MovStq.PrecoUnitarioStq * MovStq.Qtdade) as "
               "PrecoTotal, MovStq.Doc, MovStq.TipoDoc, MovStq.Obs, MovStq.DataHora, "
               "Usuario.UserName, MovStq.CodCCProjetos, CCProjetos.CodUsado as CCProjetos, "
               "MovStq.CustoMedioHistorico, sum(MovStq.Qtdade) * MovStq.PrecoUnitarioStq as Total "
               "from MovStq, Moedas, Usuario, CCProjetos where MovStq.ES = 'S' and ") +
           QLatin1String(kCondicaoMovimentos) +
           QStringLiteral("group by MovStq.Doc, MovStq.TipoDoc, MovStq.Obs, MovStq.DataHora, "
                          "MovStq.CodCCProjetos, CCProjetos.CodUsado, Usuario.UserName, "
                          "MovStq.PrecoUnitarioStq, Moedas.Simbolo, MovStq.CustoMedioHistorico");
}

// The queries are made in order, and the print copies below read statements that must already be
// set.
TdmEstoqueSQL::TdmEstoqueSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmEstoqueSQL"), conexao) {
    // The same name goes to the module's Add and to the query's own setName. The lambda returns
    // the pointer, so a member can keep it or the result can be discarded.
    const auto consulta = [this, conexao](const char* nome, const QString& sql) {
        auto* q = Add<kovrel::db::Query>(QString::fromLatin1(nome), conexao);
        q->setName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };

    // The supplier's unit and coefficient come from his item row when he
    // has one; a line without it still shows (and counts in the summary).
    qCompras = consulta(
        "qCompras",
        QStringLiteral(
            "select V_PJPF.Fantasia, ItensOC.Qtdade - ItensOC.QtdadeRecebida as QtdadeCompras, "
            "ItensOC.CodOC, ItensOC.PrazoEntrega, "
            "(select FornecedorIE.CoefEntrada from FornecedorIE "
            "where FornecedorIE.CodEmpresa = ItensOC.CodEmpresa "
            "and FornecedorIE.CodPessoa = OC.CodFornecedor "
            "and FornecedorIE.CodFamilia = ItensOC.CodFamilia "
            "and FornecedorIE.CodIE = ItensOC.CodIE) as CoefEntrada, "
            "(select FornecedorIE.UnidadeEntrada from FornecedorIE "
            "where FornecedorIE.CodEmpresa = ItensOC.CodEmpresa "
            "and FornecedorIE.CodPessoa = OC.CodFornecedor "
            "and FornecedorIE.CodFamilia = ItensOC.CodFamilia "
            "and FornecedorIE.CodIE = ItensOC.CodIE) as UnidadeEntrada "
            "from ItensOC, OC, V_PJPF "
            "where ItensOC.CodEmpresa = :xCodEmpresa and ItensOC.CodFamilia = :xCodFamilia "
            "and ItensOC.CodIE = :xCodIE and ItensOC.Qtdade > ItensOC.QtdadeRecebida "
            "and OC.CodEmpresa = ItensOC.CodEmpresa and OC.CodOC = ItensOC.CodOC "
            "and V_PJPF.CodPessoa = OC.CodFornecedor "
            "Order By ItensOC.PrazoEntrega, ItensOC.CodOC"));

    // An order stays in the list while its programmed quantity is greater than produced plus
    // scrapped. Scrap is outer-joined, so an order with no scrap rows counts as 0. For example,
    // 100 programmed, 60 produced and 5 scrapped gives 100 > 65, so the order shows; with 95
    // produced, 100 > 100 is false and it drops out. Cancelled orders ('Sim') are excluded.
    qProducao = consulta(
        "qProducao",
        QStringLiteral(
            "select distinct estruturaof.codordem, estruturaof.qtdadeprog, "
            "estruturaof.qtdadeprod, ordem.prazo, estruturaof.associado, "
            "sum(nvl(refugo.qtdade,0)) as qtdaderefugo, ofab.NumPedido as Evento "
            "from estruturaof, ordem, ofab, refugo "
            "where estruturaof.codempresa = :xCodEmpresa "
            "and estruturaof.codfamilia = :xCodFamilia and estruturaof.codie = :xCodIE "
            "and ordem.codempresa = estruturaof.codempresa "
            "and ordem.codordem = estruturaof.codordem "
            "and ofab.codempresa = estruturaof.codempresa "
            "and ofab.codordem = estruturaof.codordem and ofab.cancelada <> 'Sim' "
            "and refugo.codempresa(+) = estruturaof.codempresa "
            "and refugo.codordem(+) = estruturaof.codordem "
            "and refugo.codfamilia(+) = estruturaof.codfamilia "
            "and refugo.codie(+) = estruturaof.codie "
            "group by estruturaof.codordem, estruturaof.qtdadeprog, estruturaof.qtdadeprod, "
            "ordem.prazo, estruturaof.associado, ofab.NumPedido "
            "HAVING estruturaof.qtdadeprog > estruturaof.qtdadeprod + SUM (nvl(refugo.qtdade,0)) "
            "order by ordem.prazo, estruturaof.codordem"));

    // Only rows with ES 'E' are read. The person is outer-joined, so an entry with no CodPessoa
    // still shows, with an empty Fantasia. IPI, ICMS, CodOC and the person are grouping columns
    // too, so entries that differ in any of them stay separate rows.
    qEntradas = consulta(
        "qEntradas",
        QStringLiteral("select sum(MovStq.Qtdade) as Qtdade, "
                       "sum(MovStq.PrecoUnitarioStq * MovStq.Qtdade) as PrecoTotal, MovStq.Doc, "
                       "MovStq.TipoDoc, MovStq.Obs, MovStq.DataHora, Usuario.UserName, "
                       "CCProjetos.CodUsado as CCProjetos, MovStq.PrecoUnitarioStq, "
                       "Pessoa.Fantasia, MovStq.IPI, MovStq.ICMS, Moedas.Simbolo, MovStq.CodOC, "
                       "MovStq.CustoMedioHistorico, "
                       "sum(MovStq.Qtdade) * MovStq.PrecoUnitarioStq as Total "
                       "from MovStq, Moedas, Usuario, CCProjetos, Pessoa "
                       "where MovStq.ES = 'E' and ") +
            QLatin1String(kCondicaoMovimentos) +
            QStringLiteral("and Pessoa.CodPessoa(+) = MovStq.CodPessoa "
                           "group by MovStq.Doc, MovStq.TipoDoc, MovStq.Obs, MovStq.DataHora, "
                           "Usuario.UserName, CCProjetos.CodUsado, MovStq.PrecoUnitarioStq, "
                           "Pessoa.Fantasia, MovStq.IPI, MovStq.ICMS, Moedas.Simbolo, "
                           "MovStq.CodOC, MovStq.CustoMedioHistorico") +
            QLatin1String(kOrdemMovimentos));

    // The same exits statement as SQLSaidasSemOrdem, with the newest-first order added.
    qSaidas = consulta("qSaidas", SQLSaidasSemOrdem() + QLatin1String(kOrdemMovimentos));

    // These read qEntradas and qSaidas through sql(), so both lines must stay after those two are
    // built.
    qImprimeRelatorio = consulta("qImprimeRelatorio", qEntradas->sql());
    qImprimeRelatorio2 = consulta("qImprimeRelatorio2", qSaidas->sql());

    // The item search's lists; the search sets their statements.
    consulta("qFamilias", QString());
    consulta("qItensEstoque", QString());

    // The observation of an item's line in a purchase order.
    consulta("qBuscaObsItemOC",
             QStringLiteral("select Obs from ItensOC where CodEmpresa = :xCodEmpresa and "
                            "CodIE = :xCodIE and CodFamilia = :xCodFamilia and CodOC = :xCodOC"));

    // The programming rows count only while what they serve still exists:
    // a sales order and its project, or a work order and its project;
    // minimum-stock and hand-typed rows always count.
    qTotalProgComprasItem = consulta(
        "qTotalProgComprasItem",
        QStringLiteral(
            "select nvl(sum(p.qtdade), 0) as TOTAL from programacaodecompras p "
            "where p.codempresa = :xCodEmpresa and p.codigo = :xCODIE and p.atendidapor is null "
            "and ((p.tipodoc = 'P' and exists (select 1 from pedido v, ccprojetos c "
            "where v.codempresa = p.codempresa and v.numpedido = p.eventogerador "
            "and c.codempresa = v.codempresa and c.codccprojetos = v.codccprojetos)) "
            "or (p.tipodoc in ('AssTec', 'OF', 'OS') and exists (select 1 from ordem o, "
            "ccprojetos c where o.codempresa = p.codempresa and o.codordem = p.eventogerador "
            "and c.codempresa = o.codempresa and c.codccprojetos = o.codccprojetos)) "
            "or p.tipodoc is null or p.tipodoc = 'M')"));

    // Because of upper(), 's' counts as enabled as well as 'S'. Rows with any other value are left
    // out.
    qLocalArmazenamentoHabilitado = consulta(
        "qLocalArmazenamentoHabilitado",
        QStringLiteral("select codarmazenamento, codempresa, codigo, descricao, habilitado "
                       "from localarmazenamento where codempresa = :xcodempresa "
                       "and upper(Habilitado) = 'S' order by codigo, descricao"));
    // Lists every location of the company, enabled or not, and also returns disponivel.
    qLocalArmazenamento = consulta(
        "qLocalArmazenamento",
        QStringLiteral("select codarmazenamento, codempresa, codigo, descricao, habilitado, "
                       "disponivel from localarmazenamento where codempresa = :xcodempresa "
                       "order by codigo, descricao"));
    // Returns no row when the item has no stock record in that location.
    qQuantidadeItelLocal2 =
        consulta("qQuantidadeItelLocal2",
                 QStringLiteral("select local.codigo, local.descricao, item.quantidade, "
                                "ie.descricao as item, ie.codie "
                                "from empresaie_armazenamento item, localarmazenamento local, ie "
                                "where item.codie = :xcodie and item.codfamilia = :xcodfamilia "
                                "and item.codarmazenamento = :xcodarmazenamento "
                                "and item.codempresa = :xcodempresa "
                                "and local.codempresa = item.codempresa "
                                "and local.codarmazenamento = item.codarmazenamento "
                                "and ie.codie = item.codie and ie.codfamilia = item.codfamilia"));
    // When the supplier batch is null, the label uses a fixed text in its place. It is always
    // followed by " / " and the internal batch.
    qlotesLocal = consulta(
        "qlotesLocal",
        QStringLiteral("select lotelocal.qtdade, entradalote.lote, entradalote.codlote, "
                       "nvl(entradalote.lotefornecedor, 'Lote Fornecedor não informado')||' / '|| "
                       "entradalote.lote as lotefornecedor from lotelocal, entradalote "
                       "where lotelocal.codie = :xcodie and lotelocal.codfamilia = :xcodfamilia "
                       "and lotelocal.codempresa = :xcodempresa "
                       "and lotelocal.codarmazenamento = :xcodarmazenamento "
                       "and entradalote.codlote = lotelocal.codlote "
                       "and entradalote.codempresa = lotelocal.codempresa"));
    // Returns one row from dual with the value the database function computes.
    qBuscaQtdDispLocaisArmaz = consulta(
        "qBuscaQtdDispLocaisArmaz",
        QStringLiteral("select f_busca_qtdade_locais_disp(:xCodIE, :xCodFamilia, :xCodEmpresa) "
                       "as Quantidade from dual"));
    // Skips location 0 and zero quantities. The EMPRESAIE join keeps only items registered in the
    // company.
    qQuantidadeItemLocal =
        consulta("qQuantidadeItemLocal",
                 QStringLiteral(
                     "select LOCAL.CODIGO, LOCAL.DESCRICAO, ITEM.QUANTIDADE, IE.DESCRICAO AS ITEM, "
                     "IE.CODIE, LOCAL.CODARMAZENAMENTO, LOCAL.DESCRICAO AS DESCLOCAL, "
                     "LOCAL.DISPONIVEL from LOCALARMAZENAMENTO LOCAL, "
                     "EMPRESAIE_ARMAZENAMENTO ITEM, IE, EMPRESAIE "
                     "where ITEM.CODIE = :xCodIE and ITEM.CODFAMILIA = :xCodFamilia "
                     "and ITEM.CODEMPRESA = :xCodEmpresa "
                     "and LOCAL.CODEMPRESA = ITEM.CODEMPRESA "
                     "and LOCAL.CODARMAZENAMENTO = ITEM.CODARMAZENAMENTO "
                     "and IE.CODIE = ITEM.CODIE and IE.CODFAMILIA = ITEM.CODFAMILIA "
                     "and EMPRESAIE.CODEMPRESA = ITEM.CODEMPRESA "
                     "and EMPRESAIE.CODIE = ITEM.CODIE and EMPRESAIE.CODFAMILIA = ITEM.CODFAMILIA "
                     "and LOCAL.CODARMAZENAMENTO <> 0 and ITEM.QUANTIDADE <> 0 "
                     "order by LOCAL.CODIGO"));
    // Created with an empty statement; its screen sets one before use.
    qMovstqInterna = consulta("qMovstqInterna", QString());
    // %1 is the column joined to the location to show the other side, %2 is that code's alias, and
    // %3 is the column matched to :xcodarmazenamento. For entries, m.localdestino must equal the
    // location, and the code of localorigem comes back as origem.
    const auto armazenamento = [&](const char* nome, const char* outro, const char* alias,
                                   const char* proprio) {
        return consulta(
            nome,
            QStringLiteral("select m.codie, m.codfamilia, m.codseq, m.qtdade, m.localorigem, "
                           "m.localdestino, m.descricao, m.doc, m.codempresa, m.datahora, "
                           "la.codigo as %2, usuario.username, familiaie.descricao as familia "
                           "from movstqinterna m, usuario, localarmazenamento la, familiaie "
                           "where m.datahora between :xdatainicial and :xdatafinal "
                           "and m.codempresa = :xcodempresa and m.%3 = :xcodarmazenamento "
                           "and usuario.codusuario = m.codusuario "
                           "and la.codarmazenamento = m.%1 and la.codempresa = m.codempresa "
                           "and familiaie.codfamilia = m.codfamilia order by m.datahora")
                .arg(QLatin1String(outro), QLatin1String(alias), QLatin1String(proprio)));
    };
    qArmazenamentoEntrada =
        armazenamento("qArmazenamentoEntrada", "localorigem", "origem", "localdestino");
    // The mirror case: m.localorigem must equal the location, and localdestino's code comes back
    // as destino.
    qArmazenamentoSaida =
        armazenamento("qArmazenamentoSaida", "localdestino", "destino", "localorigem");
    // Has no fixed statement; LocalDisponivel sets one on each call.
    qScratch_ = consulta("qScratch", QString());
}

TdmEstoqueSQL::~TdmEstoqueSQL() = default;

// The query is closed before its statement changes, because a previous call leaves it open.
int TdmEstoqueSQL::LocalDisponivel(const QString& Codigo, qint64 CodEmpresa) {
    // Another company's location of the same code must not answer.
    qScratch_->close();
    qScratch_->setSql(QStringLiteral("SELECT disponivel FROM localarmazenamento WHERE "
                                     "codigo=:codigo and codempresa=:codempresa"));
    qScratch_->paramByName(QStringLiteral("codigo")).setAsString(Codigo);
    qScratch_->paramByName(QStringLiteral("codempresa")).setAsInteger(CodEmpresa);
    qScratch_->open();
    // With no matching row the result is 0, the same as an unavailable location. The field's
    // integer is narrowed to int.
    return qScratch_->eof()
               ? 0
               : int(qScratch_->fieldByName(QStringLiteral("disponivel"))->asInteger());
}
