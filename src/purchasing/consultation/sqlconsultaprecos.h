#pragma once

#include <QString>

// The statements of the price consultation's queries (Oracle SQL).

// The user's list (xCodUsuario), with each item's description.
QString SQLItensCotar();
// The sheet of the supplier being printed (xCodUsuario).
QString SQLItensCotarFornec();
// The user's observation (xCodUsuario).
QString SQLObsConsultaPreco();
// The active suppliers of one item of the company (xCodIE, xCodEmpresa,
// xCodFamilia), obligatory ("Sim") or optional ("Não"), with their person
// codes.
QString SQLFornecedoresItem(bool Obrigatorios);
// The item's lines in the company's purchase invoices (xCodEmpresa,
// xCodFamilia, xCodIE).
QString SQLUltimasCompras();
