// Stands in for libkovrel.so when the host program is tested: records
// what the host hands to the module's export.
#include "db/connection.h"
#include "host/exports.h"
#include "record.h"

#include <QApplication>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeRelatorio(void* hDB, TEmpresa* empresa, TUsuario* usuario) {
    using namespace kovrel::doubles;
    const auto* connection = kovrel::db::Connection::fromHostHandle(hDB);
    record("RecordingModule", kovrel::host::kImprimeRelatorio,
           {{"database", connection ? QJsonValue(connection->path()) : QJsonValue()},
            {"application", qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
