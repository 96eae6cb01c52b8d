// Stands in for libkovrel.so when the host program is tested: records
// what the host hands to the module's export.
#include "db/connection.h"
#include "host/exports.h"
#include "record.h"

#include <QApplication>
#include <QJsonArray>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeRelatorio(void* hDB, TEmpresa* empresa, TUsuario* usuario) {
    using namespace kovrel::doubles;
    const auto* connection = kovrel::db::Connection::fromHostHandle(hDB);
    // The ERP routines the module will call on the host's connection.
    QJsonArray routines;
    if (connection)
        for (const QString& name : connection->routines().names())
            routines.append(name);
    record("RecordingModule", kovrel::host::kImprimeRelatorio,
           {{"database", connection ? QJsonValue(connection->path()) : QJsonValue()},
            {"routines", routines},
            {"application", qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
