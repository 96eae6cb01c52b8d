// The components of dmDados that stock uses: an item's pendencies and the
// company's item list.
#include "datamodules/dmDados.h"

#include "db/query.h"

// Ordem is appended verbatim after the last condition, so it needs a leading space. For example, "
// Order By Data" yields "...= Pendencia.Doc Order By Data", and an empty Ordem leaves the rows
// unordered. Only pendencies whose missing quantity or commitment is positive are kept. The (+)
// outer joins keep a pendency even without a project or sales-order line. In that case
// nvl(coefsaida,1) divides by 1: QtdadeFaltante 12 with coefsaida 4 shows 3, but with no line it
// shows 12.
QString SQLEmpenhoFaltante(const QString& Ordem) {
    // The sales-order line (found by the document's number) gives the unit
    // the customer buys in: the quantities are shown in that unit.
    return QStringLiteral(
               "select Pendencia.CodFamilia, Pendencia.CodIE, "
               "Pendencia.QtdadeFaltante / nvl(itempedido.coefsaida,1) as QtdadeFaltante, "
               "Pendencia.Empenho / nvl(itempedido.coefsaida,1) as Empenho, "
               "Pendencia.Doc, Pendencia.TipoDoc, E_OrdensPedidos.Referencia, "
               "E_OrdensPedidos.Data, E_OrdensPedidos.Prazo, E_OrdensPedidos.PrazoMontagem, "
               "E_OrdensPedidos.NumPedidoCliente, CCProjetos.CodUsado, itempedido.unidadesaida, "
               "nvl(itempedido.coefsaida,1) coefsaida "
               "from Pendencia, E_OrdensPedidos, CCProjetos, itempedido "
               "where Pendencia.CodEmpresa = :xCodEmpresa and Pendencia.CodIE = :xCodIE "
               "and Pendencia.CodFamilia = :xCodFamilia "
               "and (Pendencia.QtdadeFaltante > 0 or Pendencia.Empenho > 0) "
               "and E_OrdensPedidos.CodEmpresa = Pendencia.CodEmpresa "
               "and E_OrdensPedidos.Doc = Pendencia.Doc "
               "and E_OrdensPedidos.Origem = Pendencia.TipoDoc "
               "and CCProjetos.CodCCProjetos(+) = E_OrdensPedidos.CodCCProjetos "
               "and CCProjetos.CodEmpresa(+) = :xCodEmpresa "
               "and itempedido.codie(+) = Pendencia.CodIE "
               "and itempedido.codempresa(+) = Pendencia.CodEmpresa "
               "and itempedido.codfamilia(+) = Pendencia.CodFamilia "
               "and itempedido.numpedido(+) = Pendencia.Doc") +
           Ordem;
}

// Creates the stock queries in this order: Empenho_Faltante, qEmpenhoFaltanteOF, ItensEstoque and
// FamiliaIE. The two queries without a member are reachable only by name through FindComponent.
// Unlike Empenho_Faltante, qEmpenhoFaltanteOF keeps only rows with QtdadeFaltante > 0, excludes
// the document :xDoc, and leaves quantities unconverted.
void TdmDados::CriaComponentesEstoque() {
    Empenho_Faltante = Add<kovrel::db::Query>(QStringLiteral("Empenho_Faltante"), Conexao());
    Empenho_Faltante->setName(QStringLiteral("Empenho_Faltante"));
    // Uses SQLEmpenhoFaltante with its default order. A caller that needs another order can
    // rebuild the statement with the same function.
    Empenho_Faltante->setSql(SQLEmpenhoFaltante(QStringLiteral(" Order By Data")));

    // The item's other shortages, for the production-order commitment
    // dialog (xCodEmpresa, xCodFamilia, xCodIE, xDoc).
    Add<kovrel::db::Query>(QStringLiteral("qEmpenhoFaltanteOF"), Conexao())
        ->setSql(QStringLiteral(
            "select Pendencia.CodFamilia, Pendencia.CodIE, Pendencia.QtdadeFaltante, "
            "Pendencia.Doc, Pendencia.TipoDoc, Pendencia.Empenho, E_OrdensPedidos.Referencia, "
            "E_OrdensPedidos.Data, E_OrdensPedidos.Prazo, E_OrdensPedidos.NumPedidoCliente, "
            "CCProjetos.CodUsado from Pendencia, E_OrdensPedidos, CCProjetos "
            "where Pendencia.CodEmpresa = :xCodEmpresa and Pendencia.CodIE = :xCodIE "
            "and Pendencia.CodFamilia = :xCodFamilia and Pendencia.QtdadeFaltante > 0 "
            "and Pendencia.Doc <> :xDoc and E_OrdensPedidos.CodEmpresa = Pendencia.CodEmpresa "
            "and E_OrdensPedidos.Doc = Pendencia.Doc "
            "and E_OrdensPedidos.Origem = Pendencia.TipoDoc "
            "and CCProjetos.CodCCProjetos(+) = E_OrdensPedidos.CodCCProjetos "
            "and CCProjetos.CodEmpresa(+) = :xCodEmpresa Order By Data"));

    ItensEstoque = Add<kovrel::db::Query>(QStringLiteral("ItensEstoque"), Conexao());
    ItensEstoque->setName(QStringLiteral("ItensEstoque"));
    // IE.Status <> 'S' also drops items whose status is null, because that comparison is never
    // true for null. QtdadeStq calls f_busca_qtdade_locais_disp once for each returned row.
    ItensEstoque->setSql(QStringLiteral(
        "select EmpresaIE.CodEmpresa, IE.CodFamilia, IE.CodIE, EmpresaIE.Tipo, "
        "IE.Descricao as Item, IE.Unidade, EmpresaIE.QtdadeMinStq, "
        "f_busca_qtdade_locais_disp(IE.CodIE, IE.CodFamilia, EmpresaIE.CodEmpresa) as QtdadeStq "
        "from IE, EmpresaIE where EmpresaIE.CodEmpresa = :xCodEmpresa "
        "and EmpresaIE.CodFamilia = IE.CodFamilia and EmpresaIE.CodIE = IE.CodIE "
        "and IE.Status <> 'S' order by IE.CodIE, IE.CodFamilia"));

    // The item families, found by name; each user gives it its statement.
    Add<kovrel::db::Query>(QStringLiteral("FamiliaIE"), Conexao())
        ->setName(QStringLiteral("FamiliaIE"));
}
