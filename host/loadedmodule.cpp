/*
 * Loads the report module library and looks up its ImprimeRelatorio export, turning a missing
 * file, a failed load or a missing export into a HostError. Calls then go through that pointer
 * with the connection's host handle.
 */
#include "loadedmodule.h"

#include "db/connection.h"
#include "hosterror.h"

#include <QFileInfo>

void requireModuleFile(const QString& path) {
    // isFile is false both for a missing path and for a directory, so both give "module not
    // found".
    if (!QFileInfo(path).isFile())
        throw HostError(QStringLiteral("module not found: %1").arg(path));
}

namespace {

kovrel::host::SiblingLibrary load(const QString& path) {
    requireModuleFile(path);
    return kovrel::host::SiblingLibrary::fromPath(path);
}

} // namespace

// load runs in the member initialiser, so the file check comes before SiblingLibrary tries to load
// anything.
LoadedModule::LoadedModule(const QString& path) : library_(load(path)) {
    if (!library_.isLoaded())
        throw HostError(library_.errorString());
    imprimeRelatorio_ =
        library_.function<kovrel::host::ImprimeRelatorioProc>(kovrel::host::kImprimeRelatorio);
    if (!imprimeRelatorio_)
        throw HostError(library_.errorString());
}

void LoadedModule::imprimeRelatorio(kovrel::db::Connection& connection, TEmpresa* empresa,
                                    TUsuario* usuario) {
    try {
        imprimeRelatorio_(connection.hostHandle(), empresa, usuario);
    } catch (...) {
        // The exception object's code lives in the module.
        library_.keepLoaded();
        throw;
    }
}
