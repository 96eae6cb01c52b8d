#pragma once

#include "host/exports.h"
#include "host/siblinglibrary.h"

namespace kovrel::db {
class Connection;
}

// Raises HostError when there is no module file at `path`.
void requireModuleFile(const QString& path);

// libkovrel.so as the host loads it: its one export, ImprimeRelatorio.
// Loading it also registers the module's other operations with the
// platform (host/moduleoperations.h).
class LoadedModule {
public:
    // Raises HostError (naming the file) when it is missing or does not load.
    explicit LoadedModule(const QString& path);

    // The management report, exactly as the ERP's menu calls it.
    void imprimeRelatorio(kovrel::db::Connection& connection, TEmpresa* empresa, TUsuario* usuario);

private:
    kovrel::host::SiblingLibrary library_;
    kovrel::host::ImprimeRelatorioProc* imprimeRelatorio_ = nullptr;
};
