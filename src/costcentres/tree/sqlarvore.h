#pragma once

#include <QString>

// The statements the pickers load a tree with: the kind's own table (its
// first row, code 0, is the root) and the parent-child rows, sorted by
// parent and, within a parent, by UltCodGerado. Every statement takes
// :xCodEmpresa and lists active centres only. The rows carry the
// calculated column CentroCusto, "code - description", with the accounts'
// codes in the company's accounting format: the text before "/code used"
// of a node, as CAD_PESQUISA_CENTROCUSTOS answers it.
QString MontaSQLContas();
QString MontaSQLProjetos();
QString MontaSQLFilhosContas();
QString MontaSQLFilhosProjetos();

// The accounts' parent-child rows of every centre, without order: the
// statement the pickers' and the register's builders complete.
QString SelectFilhosContas();

// The expression of an accounts' tree code (column or parameter) in the
// accounting format of the company :xCodEmpresa, as the rows show it.
QString CodigoContabilFormatado(const QString& CodArvore);
