#pragma once

#include "host/hostobjects.h"
#include "services/uConfigSistema.h"

class TCampoLong;
class TfFENK;

// The ERP-wide state. The main program sets it before the first screen of
// the module is made; the module reads it and never assigns it.
extern TfFENK* fFENK;
extern TEmpresa* EmpresaLogada;
extern TUsuario* UsuarioLogado;
extern TConfigSistema* ConfigSistema;
// True: the report designer filters its query through FiltroContem.
extern bool FiltroAtivo;
// The long-column text helper.
extern TCampoLong* CampoLong;

TEmpresa* EmpresaAtual();
