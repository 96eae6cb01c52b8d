#pragma once

struct TEmpresa;
struct TUsuario;

// The current company and user (EmpresaLogada, UsuarioLogado), which the
// main program sets before the assistant opens; EInvalidOperation when
// one is missing.
const TEmpresa& EmpresaAtualConsulta();
const TUsuario& UsuarioAtualConsulta();
