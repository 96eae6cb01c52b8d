#pragma once

// Signatures of the exports that cross the boundary between the host, the
// module and the sibling libraries, for looking them up by name.

#include "host/hostobjects.h"

#include <cstdint>

class QWidget;
class TdmDados;
namespace kovrel::ui {
class TDBGrid3D;
}
namespace kovrel::cube {
class DecisionCube;
}
namespace kovrel::db {
class Connection;
class Dataset;
class Query;
class Table;
} // namespace kovrel::db

namespace kovrel::host {

// The module's one export: the host's open connection (a db::Connection*),
// the current company and the current user.
inline constexpr char kImprimeRelatorio[] = "ImprimeRelatorio";
using ImprimeRelatorioProc = void KOVREL_STDCALL(void* hDB, TEmpresa* empresa, TUsuario* usuario);

// The e-mail library ("Lib\Posvel.DLL"): the folder of page images, the
// addressee and the extra text, each zero-terminated.
inline constexpr char kPosvelLibrary[] = "Lib\\Posvel.DLL";
inline constexpr char kEnviarEmail[] = "EnviarEmail";
using EnviarEmailProc = void KOVREL_STDCALL(TEmpresa* empresa, TUsuario* usuario, const char* pasta,
                                            const char* emailDestino, const char* infoExtra);

// The data-export library ("Lib\Dexlo.dll"): the query result's grid and
// the main data module dmDados.
inline constexpr char kDexloLibrary[] = "Lib\\Dexlo.dll";
inline constexpr char kExportaDados[] = "ExportaDados";
using ExportaDadosProc = void KOVREL_STDCALL(ui::TDBGrid3D* grade, TdmDados* dados);

// The decision-cube print library ("Lib\Tarvik.dll"): the cube, its grid
// (a widget), the title (a host text), the integer 1, the current company
// and the current user.
inline constexpr char kTarvikLibrary[] = "Lib\\Tarvik.dll";
inline constexpr char kImprimeCube[] = "ImprimeCube";
using ImprimeCubeProc = void KOVREL_STDCALL(cube::DecisionCube* cubo, QWidget* grade, char* titulo,
                                            std::int32_t tipo, TEmpresa* empresa,
                                            TUsuario* usuario);

// The cost-centre report library ("Lib\Marduc.dll"): the connection, the
// period (date-times as days since 30/12/1899), the kind (0 accounts, 1
// projects), the open dataset of the centre's children, the centre's tree
// code, description and code used (Windows-1252, null when empty), the
// current company and the current user.
inline constexpr char kMarducLibrary[] = "Lib\\Marduc.dll";
inline constexpr char kImprimeCentroCusto[] = "ImprimeCentroCusto";
using ImprimeCentroCustoProc = void KOVREL_STDCALL(db::Connection* hDB, double limInf,
                                                   double limSup, std::int32_t tipo,
                                                   db::Dataset* consulta, const char* codArvore,
                                                   const char* descricao, const char* codUsado,
                                                   TEmpresa* empresa, TUsuario* usuario);
// The stock reconciliation print library ("Lib\Quenrol.dll"): the host's
// database handle, the pendencies, the purchases (or production), the
// entries and the exits datasets, the company, the user, the title and the
// item type (zero-terminated), then the stock, shortage, commitment,
// available and purchases (or production) quantities.
inline constexpr char kQuenrolLibrary[] = "Lib\\Quenrol.dll";
inline constexpr char kImpConciliacaoEstoque[] = "ImpConciliacaoEstoque";
using ImpConciliacaoEstoqueProc = void
KOVREL_STDCALL(void* hDB, db::Dataset* pendencias, db::Dataset* comprasOuProducao,
               db::Dataset* entradas, db::Dataset* saidas, TEmpresa* empresa, TUsuario* usuario,
               const char* titulo, const char* tipo, double qtdade, double faltante, double empenho,
               double disponivel, double comprasOuProducaoQtdade);

// The permanent average-cost print library ("Lib\Bistam.dll"): the host's
// database handle, the company, the user, the item code and description
// (zero-terminated), the family and the period (date-time values, days
// since 30/12/1899).
inline constexpr char kBistamLibrary[] = "Lib\\Bistam.dll";
inline constexpr char kImpCustoMedioPermanente[] = "ImpCustoMedioPermanente";
using ImpCustoMedioPermanenteProc = void KOVREL_STDCALL(void* hDB, TEmpresa* empresa,
                                                        TUsuario* usuario, const char* codie,
                                                        const char* descricao, std::int32_t familia,
                                                        double limInf, double limSup);
// The price-consultation print library ("Lib\Quelto.dll"): the ERP
// connection's handle, the supplier's sheet (a query open on it), the
// company, the user, the supplier, the observation's RTF bytes (ending in
// a zero byte) and the mail object of the print.
inline constexpr char kQueltoLibrary[] = "Lib\\Quelto.dll";
inline constexpr char kImpConsultaPrecos[] = "ImpConsultaPrecos";
using ImpConsultaPrecosProc = void KOVREL_STDCALL(void* hDB, db::Query* itens, TEmpresa* empresa,
                                                  TUsuario* usuario, TPessoa* fornecedor,
                                                  const char* obs, TMailFenk* mail);

// The purchase-order print library ("Lib\Pradel.dll"): the ERP
// connection's handle, the number and the authoriser as shown (host
// texts), the editor's line table, the company, the user, the supplier,
// the observation's RTF bytes (ending in a zero byte), the order, the
// payment text (zero-terminated), the contact (a host text) and the mail
// object of the print.
inline constexpr char kPradelLibrary[] = "Lib\\Pradel.dll";
inline constexpr char kImpOrdemCompra[] = "ImpOrdemCompra";
using ImpOrdemCompraProc = void
KOVREL_STDCALL(void* hDB, char* numeroOC, char* autorizadoPor, db::Table* itens, TEmpresa* empresa,
               TUsuario* usuario, TPessoa* fornecedor, const char* obs, TOrdemCompra* ordem,
               const char* pagamento, char* contato, TMailFenk* mail);

// The follow-up print library ("Lib\Sarvex.dll"): the ERP connection's
// handle and the order number in decimal (a host text).
inline constexpr char kSarvexLibrary[] = "Lib\\Sarvex.dll";
inline constexpr char kImprime[] = "Imprime";
using ImprimeProc = void KOVREL_STDCALL(void* hDB, char* codOC);

} // namespace kovrel::host
