#pragma once

#include <QString>

// The statement of dmCadastroSQL's qFornecedorItemProgCompras, without an
// order: the suppliers of an item (xCodIE, xCodEmpresa, xCodFamilia) with
// their code, unit and coefficient of it.
QString SQLFornecedorItemProgCompras();
