/*
 * Each accessor checks its global pointer before dereferencing it, so a caller gets a reference or
 * an exception, never a null.
 */
#include "query/model/atual.h"

#include "host/hostobjects.h"
#include "services/uFENK.h"
#include "text/exception.h"

const TEmpresa& EmpresaAtualConsulta() {
    if (!EmpresaLogada)
        throw kovrel::EInvalidOperation(QStringLiteral("Nenhuma empresa atual"));
    return *EmpresaLogada;
}

const TUsuario& UsuarioAtualConsulta() {
    if (!UsuarioLogado)
        throw kovrel::EInvalidOperation(QStringLiteral("Nenhum usuário atual"));
    return *UsuarioLogado;
}
