#pragma once

// The fifteen data modules of the ERP, each reached through its global.
#include "datamodules/dmCadastro.h"
#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmCompra.h"
#include "datamodules/dmCompraSQL.h"
#include "datamodules/dmDados.h"
#include "datamodules/dmDataSource.h"
#include "datamodules/dmEstoque.h"
#include "datamodules/dmEstoqueSQL.h"
#include "datamodules/dmFinanceiro.h"
#include "datamodules/dmGeral.h"
#include "datamodules/dmGeralSQL.h"
#include "datamodules/dmGerenteRateioCC.h"
#include "datamodules/dmLotes.h"
#include "datamodules/dmVenda.h"
#include "datamodules/dmVendaSQL.h"

// The main program makes the data modules on its open ERP connection
// before the first screen of the module is made, and frees them when it
// is done. Every global above is set by CriaModulosDados and cleared by
// LiberaModulosDados; making them twice replaces the earlier set.
void CriaModulosDados(kovrel::db::Connection* conexao);
void LiberaModulosDados();

// A data module another area makes on demand on the same connection goes
// with these: `libera` runs once, at the next LiberaModulosDados (or the
// next CriaModulosDados), before the fifteen go.
void LiberaComModulosDados(void (*libera)());
