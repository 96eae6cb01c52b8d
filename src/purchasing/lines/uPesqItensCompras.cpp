/*
 * Specializes the stock item search for purchasing. The constructor hands the qFamilias and
 * qItensEstoque queries of dmCompraSQL to TfPesqItemEstoque, and this class supplies their SQL
 * text and parameter values. Recebe stores the company and supplier codes that the Parametros
 * methods bind later, so it belongs before the search runs. The global switch
 * PesquisaItensTodosFornecedores is read on every build and decides whether both the SQL and the
 * binding are limited to one supplier.
 */
#include "purchasing/lines/uPesqItensCompras.h"

#include "datamodules/dmCompraSQL.h"
#include "db/query.h"

using kovrel::db::Query;

bool PesquisaItensTodosFornecedores = false;

TfPesqItensCompras::TfPesqItensCompras(QWidget* parent)
    : TfPesqItemEstoque(QStringLiteral("fPesqItensCompras"),
                        dmCompraSQL->FindComponent<Query>(QStringLiteral("qFamilias")),
                        dmCompraSQL->FindComponent<Query>(QStringLiteral("qItensEstoque")),
                        parent) {}

void TfPesqItensCompras::Recebe(int CodEmpresa, int CodFornecedor) {
    CodEmpresa_ = CodEmpresa;
    CodFornecedor_ = CodFornecedor;
}

// The SQL builders and ParametrosFamilias both test the switch, so it must not change between
// building the SQL and binding it: :xCodFornecedor is in the SQL only when the switch is off. "1 =
// 1" keeps the "and" before it valid when the switch is on.
QString TfPesqItensCompras::CondicaoFornecedor() const {
    return PesquisaItensTodosFornecedores
               ? QStringLiteral("1 = 1 ")
               : QStringLiteral("FornecedorIE.CodPessoa = :xCodFornecedor ");
}

// porCodigo changes only the spacing of the select list and the ordering, by Codigo or by
// Descricao. The join to FornecedorIE with distinct lists a family that many suppliers deliver
// only once.
QString TfPesqItensCompras::SqlFamilias(bool porCodigo) const {
    return (porCodigo ? QStringLiteral("select distinct FamiliaIE.CodFamilia,Designador,Descricao,"
                                       "Codigo ")
                      : QStringLiteral("select distinct FamiliaIE.CodFamilia , Designador, "
                                       "Descricao , Codigo ")) +
           QStringLiteral("from FamiliaIE,FornecedorIE where FamiliaIE.CodFamilia = "
                          "FornecedorIE.CodFamilia and ") +
           CondicaoFornecedor() +
           (porCodigo ? QStringLiteral("Order By Codigo") : QStringLiteral("Order By Descricao"));
}

// The supplier's rows are of the same company; with every supplier an
// item many deliver is listed once.
QString TfPesqItensCompras::SqlItens(bool todas, bool porCodigo) const {
    // When todas is false the SQL gains :xCodFamilia, which ParametrosItens does not bind; it
    // binds only the company and the supplier.
    return QStringLiteral("select distinct IE.CodIE, IE.Descricao, IE.CodFamilia, EmpresaIE.Tipo, "
                          "EmpresaIE.CodMoeda, empresaie.codsittributaria, "
                          "EmpresaIE.CODCLASSFISCAL, IE.UNIDADE from IE, EmpresaIE, FornecedorIE "
                          "where EmpresaIE.CodEmpresa = :xCodEmpresa and EmpresaIE.CodIE = "
                          "IE.CodIE and EmpresaIE.CodFamilia = IE.CodFamilia and "
                          "FornecedorIE.CodIE = IE.CodIE and FornecedorIE.CodFamilia = "
                          "IE.CodFamilia and FornecedorIE.CodEmpresa = EmpresaIE.CodEmpresa "
                          "and IE.Status <> 'S' ") +
           (todas ? QString() : QStringLiteral("and IE.CodFamilia = :xCodFamilia ")) +
           QStringLiteral("and ") + CondicaoFornecedor() +
           (porCodigo ? QStringLiteral("Order By IE.CodIE ")
                      : QStringLiteral("Order By IE.Descricao"));
}

// Binds the supplier only when CondicaoFornecedor put its parameter into the SQL.
void TfPesqItensCompras::ParametrosFamilias(Query& q) const {
    if (!PesquisaItensTodosFornecedores)
        q.paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(CodFornecedor_);
}

void TfPesqItensCompras::ParametrosItens(Query& q) const {
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa_);
    // The supplier filter is the same for items and families, so its binding is shared by
    // delegating.
    ParametrosFamilias(q);
}
