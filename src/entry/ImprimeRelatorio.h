#pragma once

#include "host/hostobjects.h"

// The module's one export: asks for the period, company, levels and
// prefixes and previews the management report on the host's connection
// (hDB is the host's db::Connection*). Returns when the dialog is
// cancelled, after an error box, or when the preview has been closed.
extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeRelatorio(void* hDB, TEmpresa* Empresa, TUsuario* Usuario);
