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

const char* const kOrdemMovimentos = " Order By DataHora DESC";

} // namespace

// Each list's Total is its quantity at the row's unit price.
QString SQLSaidasSemOrdem() {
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

TdmEstoqueSQL::TdmEstoqueSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmEstoqueSQL"), conexao) {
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

    qSaidas = consulta("qSaidas", SQLSaidasSemOrdem() + QLatin1String(kOrdemMovimentos));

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
            "where v.codempresa = p.codempresa and v.numpedido = p.doc "
            "and c.codempresa = v.codempresa and c.codccprojetos = v.codccprojetos)) "
            "or (p.tipodoc in ('AssTec', 'OF', 'OS') and exists (select 1 from ordem o, "
            "ccprojetos c where o.codempresa = p.codempresa and o.codordem = p.doc "
            "and c.codempresa = o.codempresa and c.codccprojetos = o.codccprojetos)) "
            "or p.tipodoc is null or p.tipodoc = 'M')"));
}

TdmEstoqueSQL::~TdmEstoqueSQL() = default;
