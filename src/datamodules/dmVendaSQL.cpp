/*
 * Creates the purchase-programming queries as soon as the module is made.
 */
#include "datamodules/dmVendaSQL.h"

TdmVendaSQL::TdmVendaSQL(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmVendaSQL"), conexao) {
    CriaComponentesProgCompras();
}

TdmVendaSQL::~TdmVendaSQL() = default;
