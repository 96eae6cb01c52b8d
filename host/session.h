#pragma once

#include "host/hostobjects.h"
#include "text/exception.h"

#include <optional>

namespace kovrel::db {
class Connection;
}

// A failure of the host itself (no such company, no module, ...); the
// message is one line.
class HostError : public kovrel::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("HostError"); }
};

// The logged-in company and user, as the ERP's main program keeps them:
// filled from the EMPRESA and USUARIO rows, their texts released when the
// session ends.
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

private:
    TEmpresa empresa_{};
    TUsuario usuario_{};
};
