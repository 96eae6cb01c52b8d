#pragma once

#include "configuracao.h"
#include "host/hostobjects.h"
#include "hosterror.h"

#include <optional>

namespace kovrel::db {
class Connection;
}

// The logged-in company and user and the configuration, as the ERP's main
// program keeps them: filled from the EMPRESA, USUARIO and CONFIGGERAL
// rows, their texts released when the session ends.
class HostSession {
public:
    // Without a code, the lowest one in the table. Raises HostError when
    // the row does not exist.
    HostSession(kovrel::db::Connection& connection, std::optional<int> codEmpresa,
                std::optional<int> codUsuario);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    TEmpresa* empresa() { return &empresa_; }
    TUsuario* usuario() { return &usuario_; }
    TConfigSistema* config() { return &configuracao_.config; }
    bool filtroAtivo() const { return configuracao_.filtroAtivo; }

    // The permission level of the logged user in the logged company on
    // the menu item of that name (CONFIGURACAOMENU); 0 = none.
    int nivelPermissao(const QString& itemMenu) const;

private:
    kovrel::db::Connection& connection_;
    TEmpresa empresa_{};
    TUsuario usuario_{};
    ConfiguracaoHost configuracao_;
};
