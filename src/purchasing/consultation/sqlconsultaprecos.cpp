/*
 * Returns the SQL text of the screen's queries; each statement names parameters that the caller
 * binds before opening.
 */
#include "purchasing/consultation/sqlconsultaprecos.h"

QString SQLItensCotar() {
    return QStringLiteral(
        "select t.CodUsuario, t.CodIE, t.CodFamilia, t.Qtdade, t.IndiceControle, "
        "t.Ind_Forn_Obrig, t.Ind_Forn_Opc, IE.Descricao from Temp_ItensCotar t, IE "
        "where IE.CodFamilia = t.CodFamilia and IE.CodIE = t.CodIE "
        "and t.CodUsuario = :xCodUsuario");
}

// Reads the temporary table that MontaFolha fills for one supplier, filtered to the user.
QString SQLItensCotarFornec() {
    return QStringLiteral(
        "select t.CodIE, t.CodFamilia, t.Qtdade, t.CodItemFornecedor, t.UnidadeEntrada, "
        "IE.Descricao from TEMP_ItensCotarFornec t, IE "
        "where IE.CodFamilia = t.CodFamilia and IE.CodIE = t.CodIE "
        "and t.CodUsuario = :xCodUsuario");
}

QString SQLObsConsultaPreco() {
    return QStringLiteral("select Obs from temp_obsConsultaPreco where codUsuario = :xCodUsuario");
}

// One statement serves both lists: %1 becomes 'Sim' for obligatory suppliers or 'Não' for optional
// ones in the Obrig filter.
QString SQLFornecedoresItem(bool Obrigatorios) {
    // The stand-in registry keeps the supplier's person code in CodPessoa.
    return QStringLiteral(
               "select Pessoa.CodPessoa, Pessoa.fantasia from FornecedorIE, Fornecedor, Pessoa "
               "where FornecedorIE.CodEmpresa = :xCodEmpresa and FornecedorIE.CodIE = :xCodIE "
               "and FornecedorIE.CodFamilia = :xCodFamilia "
               "and Fornecedor.CodEmpresa = FornecedorIE.CodEmpresa "
               "and Fornecedor.CodPessoa = FornecedorIE.CodPessoa "
               "and Pessoa.CodPessoa = Fornecedor.CodPessoa and Obrig = '%1' "
               "and (Pessoa.Status <> 'I' or Pessoa.Status is null)")
        .arg(Obrigatorios ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

// The (+) is an Oracle outer join on the currency, so invoice lines without a matching currency
// still appear with an empty symbol.
QString SQLUltimasCompras() {
    return QStringLiteral(
        "select i.CodIE, i.CodFamilia, i.Qtdade, i.PrecoUnit, i.IPI, i.ICMS, Pessoa.Fantasia, "
        "n.Data, Moedas.Simbolo from ItensNotaCompra i, NotaCompra n, Pessoa, Moedas "
        "where n.CodEmpresa = i.CodEmpresa and n.CodPessoa = i.CodPessoa "
        "and n.NumSerie = i.NumSerie and n.NumNota = i.NumNota "
        "and Pessoa.CodPessoa = n.CodPessoa and n.CodMoedaNota = Moedas.CodMoeda (+) "
        "and i.CodEmpresa = :xCodEmpresa and i.CodFamilia = :xCodFamilia and i.CodIE = :xCodIE");
}
