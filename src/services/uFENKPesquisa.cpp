// The statements of the main form's search screens, by entity type.
#include "services/uFENK.h"
#include "services/uInstrucaoSQL.h"

#include <QAction>

namespace {

// Statement and the status filter it takes unless inactive records are
// asked for.
struct Pesquisa {
    // The statement text; it may bind :xCodEmpresa, :xLimInf and :xLimSup, which the caller sets.
    const char* sql;
    // Appended as is after sql, so it starts with " and" when sql already has a WHERE and with "
    // WHERE" when it has none; nullptr means the search has no status filter.
    const char* filtroStatus;
};

// Only the client's person and its V_PJPF1 row are required; the (+) outer joins keep clients
// without state registration, origin, salesperson or carrier, with those columns null. The filter
// drops status 'I' but keeps a null status.
const Pesquisa kClientes{
    "SELECT Cliente.CodPessoa, Pessoa_C.Fantasia, V_PJPF1.Nome, V_PJPF1.CGC_CPF, "
    "V_PJPF1.Cidade, V_PJPF1.Estado, V_PJPF1.Fone, IE_PF.InscricaoEstadual, "
    "OrigemCliente.Descricao AS Origem, Pessoa_V.Fantasia AS Vendedor, "
    "Pessoa_T.Fantasia AS Transportadora, Pessoa_C.Status "
    "FROM Cliente, V_PJPF1, Pessoa Pessoa_C, Pessoa Pessoa_V, Pessoa Pessoa_T, OrigemCliente, "
    "Vendedor, Transportadora, IE_PF "
    "WHERE Cliente.CodEmpresa = :xCodEmpresa AND Pessoa_C.CodPessoa = Cliente.CodPessoa "
    "AND V_PJPF1.CodPessoa = Cliente.CodPessoa AND IE_PF.CodPessoa(+) = Cliente.CodPessoa "
    "AND OrigemCliente.CodOrigemCliente(+) = Cliente.CodOrigemCliente "
    "AND Vendedor.CodVendedor(+) = Cliente.CodVendedor "
    "AND Pessoa_V.CodPessoa(+) = Vendedor.CodPessoa "
    "AND Transportadora.CodTransportadora(+) = Cliente.CodTransportadora "
    "AND Pessoa_T.CodPessoa(+) = Transportadora.CodPessoa",
    " and (Pessoa_C.Status <> 'I' or Pessoa_C.Status is null) "};

// Shared by the three searches that read V_PJPF: drops status 'I' and keeps a null status.
const char* const kFiltroPJPF = " and (V_PJPF.Status <> 'I' or V_PJPF.Status is null) ";

// BancoFornecedor is outer-joined on company and person, so a supplier yields one row per matching
// bank row, or one row with null bank columns when it has none.
const Pesquisa kFornecedores{
    "SELECT Fornecedor.CodPessoa, V_PJPF.Fantasia, V_PJPF.Nome, V_PJPF.CGC_CPF, V_PJPF1.Cidade, "
    "V_PJPF1.Estado, V_PJPF1.Fone, ClassFornecedor.Descricao AS Classificacao, "
    "BancoFornecedor.Banco, BancoFornecedor.Agencia, BancoFornecedor.Conta, V_PJPF.Status "
    "FROM Fornecedor, V_PJPF, V_PJPF1, ClassFornecedor, BancoFornecedor "
    "WHERE Fornecedor.CodEmpresa = :xCodEmpresa AND V_PJPF.CodPessoa = Fornecedor.CodPessoa "
    "AND V_PJPF1.CodPessoa = Fornecedor.CodPessoa "
    "AND ClassFornecedor.CodClassFornecedor(+) = Fornecedor.CodClassFornecedor "
    "AND BancoFornecedor.CodEmpresa(+) = Fornecedor.CodEmpresa "
    "AND BancoFornecedor.CodPessoa(+) = Fornecedor.CodPessoa",
    kFiltroPJPF};

// Classification, cost centres and payment terms are all optional; the cost-centre tables also
// match on the carrier's company.
const Pesquisa kTransportadoras{
    "SELECT Transportadora.CodTransportadora, V_PJPF.Fantasia, V_PJPF.Nome, V_PJPF.CGC_CPF, "
    "ClassTransportadora.Descricao AS Classificacao, CCContas.CodUsado AS CCContas, "
    "CCProjetos.CodUsado AS CCProjetos, CondPgto.Descricao AS CondPgto, V_PJPF.Status "
    "FROM Transportadora, V_PJPF, ClassTransportadora, CCContas, CondPgto, CCProjetos "
    "WHERE Transportadora.CodEmpresa = :xCodEmpresa "
    "AND V_PJPF.CodPessoa = Transportadora.CodPessoa "
    "AND ClassTransportadora.CodClassTransportadora(+) = Transportadora.CodClassTransportadora "
    "AND CCContas.CodEmpresa(+) = Transportadora.CodEmpresa "
    "AND CCContas.CodCCContas(+) = Transportadora.CodCCContas "
    "AND CondPgto.CodCondPgto(+) = Transportadora.CodCondPgto "
    "AND CCProjetos.CodEmpresa(+) = Transportadora.CodEmpresa "
    "AND CCProjetos.CodCCProjetos(+) = Transportadora.CodCCProjetos",
    kFiltroPJPF};

// Both cost centres are optional and matched within the salesperson's company.
const Pesquisa kVendedores{
    "SELECT Vendedor.CodVendedor, V_PJPF.Fantasia, V_PJPF.Nome, V_PJPF.CGC_CPF, "
    "Vendedor.Comissao, CCContas.CodUsado AS CCContas, CCProjetos.CodUsado AS CCProjetos, "
    "V_PJPF.Status FROM Vendedor, V_PJPF, CCContas, CCProjetos "
    "WHERE Vendedor.CodEmpresa = :xCodEmpresa AND V_PJPF.CodPessoa = Vendedor.CodPessoa "
    "AND CCContas.CodEmpresa(+) = Vendedor.CodEmpresa "
    "AND CCContas.CodCCContas(+) = Vendedor.CodCCContas "
    "AND CCProjetos.CodEmpresa(+) = Vendedor.CodEmpresa "
    "AND CCProjetos.CodCCProjetos(+) = Vendedor.CodCCProjetos",
    kFiltroPJPF};

// Families belong to a company through FamiliaEmpresaIE, so only families linked to :xCodEmpresa
// appear.
const Pesquisa kFamilias{
    "SELECT FamiliaIE.CodFamilia, FamiliaIE.Designador, FamiliaIE.Descricao, FamiliaIE.Status "
    "FROM FamiliaIE, FamiliaEmpresaIE WHERE FamiliaEmpresaIE.CodEmpresa = :xCodEmpresa "
    "AND FamiliaIE.CodFamilia = FamiliaEmpresaIE.CodFamilia",
    " and (FamiliaIE.Status <> 'I' or FamiliaIE.Status is null) "};

// Every lookup after FamiliaIE is an outer join, so an item without pending quantity, currency,
// inspection class, details, group or cost centre still shows. Its filter excludes status 'S'
// only, and in SQL a null status fails <> as well, so items without status drop out unless
// inactive records are asked for.
const Pesquisa kItens{
    "SELECT IE.CodIE, IE.CodFamilia, FamiliaIE.Designador, IE.Descricao, IE.Unidade, "
    "EmpresaIE.EstoqueAtual, EmpresaIE.EstoqueMinimo, Pendencia.QtdadePendente, "
    "Moedas.Simbolo, EmpresaIE.PrecoCusto, ClasseInspecao.Descricao AS ClasseInspecao, "
    "DetalhesIE.Localizacao, GrupoItem.Descricao AS Grupo, CCProjetos.CodUsado AS CCProjetos, "
    "CCContas.CodUsado AS CCContas, IE.Status "
    "FROM IE, EmpresaIE, FamiliaIE, Pendencia, Moedas, ClasseInspecao, DetalhesIE, GrupoItem, "
    "CCProjetos, CCContas "
    "WHERE EmpresaIE.CodEmpresa = :xCodEmpresa AND IE.CodIE = EmpresaIE.CodIE "
    "AND IE.CodFamilia = EmpresaIE.CodFamilia AND FamiliaIE.CodFamilia = IE.CodFamilia "
    "AND Pendencia.CodEmpresa(+) = EmpresaIE.CodEmpresa AND Pendencia.CodIE(+) = EmpresaIE.CodIE "
    "AND Pendencia.CodFamilia(+) = EmpresaIE.CodFamilia "
    "AND Moedas.CodMoeda(+) = EmpresaIE.CodMoeda "
    "AND ClasseInspecao.CodClasseInspecao(+) = IE.CodClasseInspecao "
    "AND DetalhesIE.CodEmpresa(+) = EmpresaIE.CodEmpresa "
    "AND DetalhesIE.CodIE(+) = EmpresaIE.CodIE "
    "AND DetalhesIE.CodFamilia(+) = EmpresaIE.CodFamilia "
    "AND GrupoItem.CodGrupoItem(+) = IE.CodGrupoItem "
    "AND CCProjetos.CodEmpresa(+) = EmpresaIE.CodEmpresa "
    "AND CCProjetos.CodCCProjetos(+) = EmpresaIE.CodCCProjetos "
    "AND CCContas.CodEmpresa(+) = EmpresaIE.CodEmpresa "
    "AND CCContas.CodCCContas(+) = EmpresaIE.CodCCContas",
    " and IE.Status <> 'S' "};

// No company parameter and no WHERE in the text, so the filter opens the WHERE; a null status
// fails = 'A' and is dropped.
const Pesquisa kSituacoesTributarias{
    "SELECT SitTributaria.CodSitTributaria, SitTributaria.CodUsado, SitTributaria.Descricao, "
    "SitTributaria.Status FROM SitTributaria",
    " WHERE Status = 'A' "};

// No status filter, so the include-inactive option changes nothing here; the issuing body's name
// is optional.
const Pesquisa kImpostos{
    "SELECT Imposto.CodImposto, Imposto.Descricao, Imposto.Aliquota, V_PJPF.Fantasia AS Orgao "
    "FROM Imposto, V_PJPF WHERE Imposto.CodEmpresa = :xCodEmpresa "
    "AND V_PJPF.CodPessoa(+) = Imposto.CodPessoa",
    nullptr};

// Unlike the other 'A' filters this one also keeps a null status.
const Pesquisa kClassesFiscais{
    "SELECT ClassFiscal.CodClassFiscal, ClassFiscal.CodUsado, ClassFiscal.Descricao, "
    "ClassFiscal.IPI, ClassFiscal.Status FROM ClassFiscal",
    " WHERE Status = 'A' or Status is null"};

// Only status 'A'; a null status is dropped.
const Pesquisa kCFOP{"SELECT CFOP.CodCFOP, CFOP.CodUsado, CFOP.Descricao, CFOP.Status FROM CFOP",
                     " WHERE Status = 'A' "};

// Aplicado is the sum of the account's applications, null when it has none.
const Pesquisa kContasCorrentes{
    "SELECT ContaCorrente.NumContaCorrente, ContaCorrente.Banco, ContaCorrente.Agencia, "
    "ContaCorrente.NomeTitular, Empresa.Fantasia AS Empresa, "
    "(SELECT sum(Aplicacao.Valor) FROM Aplicacao "
    "WHERE Aplicacao.NumContaCorrente = ContaCorrente.NumContaCorrente) AS Aplicado, "
    "ContaCorrente.Status FROM ContaCorrente, Empresa "
    "WHERE ContaCorrente.CodEmpresa = :xCodEmpresa "
    "AND Empresa.CodEmpresa = ContaCorrente.CodEmpresa",
    " and Status = 'A' "};

// Only status 'A'; a null status is dropped.
const Pesquisa kCondicoesPagamento{
    "SELECT CondPgto.CodCondPgto, CondPgto.Descricao, CondPgto.Status FROM CondPgto",
    " WHERE Status = 'A' "};

// Issued invoices of the period from :xLimInf to :xLimSup; with no status filter, every situation
// is listed.
const Pesquisa kNotasEmitidas{
    "SELECT Nota.NumNota, Nota.Data, Pessoa.Fantasia AS Cliente, Nota.Valor, "
    "CCContas.CodUsado AS CCContas, CCProjetos.CodUsado AS CCProjetos, Nota.Situacao "
    "FROM Nota, Pessoa, CCContas, CCProjetos WHERE Nota.CodEmpresa = :xCodEmpresa "
    "AND Nota.Data BETWEEN :xLimInf AND :xLimSup AND Pessoa.CodPessoa = Nota.CodCliente "
    "AND CCContas.CodEmpresa(+) = Nota.CodEmpresa AND CCContas.CodCCContas(+) = Nota.CodCCContas "
    "AND CCProjetos.CodEmpresa(+) = Nota.CodEmpresa "
    "AND CCProjetos.CodCCProjetos(+) = Nota.CodCCProjetos",
    nullptr};

// Filtered by period only, not by company; the company is returned as a column instead.
const Pesquisa kNotasRecebidas{
    "SELECT NotaCompra.NumNota, NotaCompra.Serie, NotaCompra.CodEmpresa, NotaCompra.Data, "
    "Pessoa.Fantasia AS Fornecedor, V_PJPF1.CGC_CPF, CFOP.CodUsado AS CFOP, Moedas.Simbolo, "
    "CondPgto.Descricao AS CondPgto, CCContas.CodUsado AS CCContas, "
    "CCProjetos.CodUsado AS CCProjetos, NotaCompra.Valor "
    "FROM NotaCompra, CFOP, Moedas, Pessoa, V_PJPF1, CondPgto, CCContas, CCProjetos "
    "WHERE NotaCompra.Data BETWEEN :xLimInf AND :xLimSup "
    "AND Pessoa.CodPessoa = NotaCompra.CodFornecedor "
    "AND V_PJPF1.CodPessoa = NotaCompra.CodFornecedor AND CFOP.CodCFOP(+) = NotaCompra.CodCFOP "
    "AND Moedas.CodMoeda(+) = NotaCompra.CodMoeda "
    "AND CondPgto.CodCondPgto(+) = NotaCompra.CodCondPgto "
    "AND CCContas.CodEmpresa(+) = NotaCompra.CodEmpresa "
    "AND CCContas.CodCCContas(+) = NotaCompra.CodCCContas "
    "AND CCProjetos.CodEmpresa(+) = NotaCompra.CodEmpresa "
    "AND CCProjetos.CodCCProjetos(+) = NotaCompra.CodCCProjetos",
    nullptr};

// Every application of the company, whatever its status.
const Pesquisa kAplicacoes{
    "SELECT Aplicacao.CodAplicacao, Aplicacao.Descricao, Aplicacao.NumContaCorrente, "
    "Aplicacao.DataAplicacao, Aplicacao.Valor, Aplicacao.Status FROM Aplicacao "
    "WHERE Aplicacao.CodEmpresa = :xCodEmpresa",
    nullptr};

// Only status 'A'; a null status is dropped.
const Pesquisa kCFPS{"SELECT CFPS.CodCFPS, CFPS.CodUsado, CFPS.Descricao, CFPS.Status FROM CFPS",
                     " WHERE Status = 'A' "};

// Linear scan of the fixed pairs; types 7, 8, 18 and 20 are built in SQLPesquisa before this
// lookup, and any other unlisted type gives nullptr.
const Pesquisa* pesquisa(int tipo) {
    static const std::pair<int, const Pesquisa*> tipos[] = {{1, &kClientes},
                                                            {2, &kFornecedores},
                                                            {3, &kTransportadoras},
                                                            {4, &kVendedores},
                                                            {5, &kFamilias},
                                                            {6, &kItens},
                                                            {9, &kSituacoesTributarias},
                                                            {10, &kImpostos},
                                                            {11, &kClassesFiscais},
                                                            {12, &kCFOP},
                                                            {13, &kContasCorrentes},
                                                            {14, &kCondicoesPagamento},
                                                            {15, &kNotasEmitidas},
                                                            {16, &kNotasRecebidas},
                                                            {17, &kAplicacoes},
                                                            {19, &kCFPS}};
    for (const auto& [t, p] : tipos)
        if (t == tipo)
            return p;
    return nullptr;
}

// The sales-order list of the period (types 7 and 18).
TInstrucaoSQL pedidos() {
    // Columns, tables and conditions are kept in separate lists so the variants in SQLPesquisa can
    // append to each before the text is built.
    TInstrucaoSQL s;
    s.colunas = QStringList{"Pedido.CodPedido",
                            "Pedido.CodEmpresa",
                            "Pedido.Data",
                            "Pedido.PrazoEntrega",
                            "Pessoa_C.Fantasia AS Cliente",
                            "Pessoa_F.Fantasia AS Fornecedor",
                            "Pessoa_T.Fantasia AS Transportadora",
                            "Pessoa_V.Fantasia AS Vendedor",
                            "CCContas.CodUsado AS CCContas",
                            "CCProjetos.CodUsado AS CCProjetos",
                            "CondPgto.Descricao AS CondPgto",
                            "CFOP.CodUsado AS CFOP",
                            "Moedas.Simbolo",
                            "App_Tipo_Pedido.Descricao AS TipoPedido",
                            "Pedido.Total",
                            "Pedido.Status"};
    s.tabelas = QStringList{"Pedido",          "Pessoa Pessoa_C", "Pessoa Pessoa_F",
                            "Pessoa Pessoa_T", "Pessoa Pessoa_V", "CCContas",
                            "CCProjetos",      "CondPgto",        "CFOP",
                            "Moedas",          "App_Tipo_Pedido"};
    // Only the client join is required; every other party, cost centre, term, CFOP, currency and
    // order type is outer-joined and may be null.
    s.condicoes = QStringList{"Pedido.Data BETWEEN :xLimInf AND :xLimSup",
                              "Pessoa_C.CodPessoa = Pedido.CodCliente",
                              "Pessoa_F.CodPessoa(+) = Pedido.CodFornecedor",
                              "Pessoa_T.CodPessoa(+) = Pedido.CodTransportadora",
                              "Pessoa_V.CodPessoa(+) = Pedido.CodVendedor",
                              "CCContas.CodEmpresa(+) = Pedido.CodEmpresa",
                              "CCContas.CodCCContas(+) = Pedido.CodCCContas",
                              "CCProjetos.CodEmpresa(+) = Pedido.CodEmpresa",
                              "CCProjetos.CodCCProjetos(+) = Pedido.CodCCProjetos",
                              "CondPgto.CodCondPgto(+) = Pedido.CodCondPgto",
                              "CFOP.CodCFOP(+) = Pedido.CodCFOP",
                              "Moedas.CodMoeda(+) = Pedido.CodMoeda",
                              "App_Tipo_Pedido.CodTipoPedido(+) = Pedido.CodTipoPedido"};
    return s;
}

// Only the orders that have lines in the order-item table, each once.
void comItens(TInstrucaoSQL& s, const QString& itens) {
    // Joining the item table gives one row per order line, so distinct folds them back to one row
    // per order.
    s.distinto = true;
    // The item table is matched on both company and order code.
    s.tabelas << itens;
    s.condicoes << itens + QStringLiteral(".CodEmpresa = Pedido.CodEmpresa")
                << itens + QStringLiteral(".CodPedido = Pedido.CodPedido");
}

// A null action counts as unchecked.
bool marcado(const QAction* opcao) {
    return opcao && opcao->isChecked();
}

} // namespace

// Type 8 is the only type that can fill Valores.
void TfFENK::SQLPesquisa(QString& SQL, int Tipo, kovrel::db::Params* Valores) {
    if (Tipo == 8) {
        SQL = SQLPesquisaOC(Valores);
        return;
    }
    // Types 7 and 18 share the period order list; 18 adds the delivery carrier, 7 may narrow it.
    if (Tipo == 7 || Tipo == 18) {
        TInstrucaoSQL s = pedidos();
        if (Tipo == 18) {
            s.colunas << QStringLiteral("Pessoa_TE.Fantasia AS TransportadoraEntrega");
            s.tabelas << QStringLiteral("Pessoa Pessoa_TE");
            s.condicoes << QStringLiteral(
                "Pessoa_TE.CodPessoa(+) = Pedido.CodTransportadoraEntrega");
        } else if (marcado(mnuPesquisaPorItem)) {
            // Search by item: every order with a line of the item table.
            comItens(s, QStringLiteral("ItensDoPedido1"));
        } else if (marcado(mnuPedidosPendentes) && ConfigSistema &&
                   ConfigSistema->PesquisaPedidoPendente == 1) {
            // Pending orders, where the ERP keeps pending lines apart.
            comItens(s, QStringLiteral("ItensDoPedido2"));
        }
        SQL = s.Texto();
        return;
    }
    // Type 20 uses the purchase-order list without sums.
    if (Tipo == 20) {
        SQL = SQLPesquisaOCSemSomas();
        return;
    }
    const Pesquisa* p = pesquisa(Tipo);
    // An unknown type returns with SQL exactly as the caller passed it.
    if (!p)
        return;
    SQL = QString::fromUtf8(p->sql);
    // The status filter is added unless the include-inactive option is checked; searches whose
    // filter is nullptr never get one.
    if (p->filtroStatus && !marcado(mnuIncluirInativos))
        SQL += QString::fromUtf8(p->filtroStatus);
}
