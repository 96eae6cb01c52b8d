/*
 * Storage for the ERP-wide state; all pointers start null and FiltroAtivo false.
 */
#include "services/estadoerp.h"

TfFENK* fFENK = nullptr;
TEmpresa* EmpresaLogada = nullptr;
TUsuario* UsuarioLogado = nullptr;
TConfigSistema* ConfigSistema = nullptr;
bool FiltroAtivo = false;
TCampoLong* CampoLong = nullptr;

TEmpresa* EmpresaAtual() {
    return EmpresaLogada;
}
