#pragma once

// Signatures of the exports that cross the boundary between the host, the
// module and the sibling libraries, for looking them up by name.

#include "host/hostobjects.h"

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

} // namespace kovrel::host
