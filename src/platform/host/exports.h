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
class Query;
}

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

// The price-consultation print library ("Lib\Quelto.dll"): the ERP
// connection's handle, the supplier's sheet (a query open on it), the
// company, the user, the supplier, the observation's RTF bytes (ending in
// a zero byte) and the mail object of the print.
inline constexpr char kQueltoLibrary[] = "Lib\\Quelto.dll";
inline constexpr char kImpConsultaPrecos[] = "ImpConsultaPrecos";
using ImpConsultaPrecosProc = void KOVREL_STDCALL(void* hDB, db::Query* itens, TEmpresa* empresa,
                                                  TUsuario* usuario, TPessoa* fornecedor,
                                                  const char* obs, TMailFenk* mail);

} // namespace kovrel::host
