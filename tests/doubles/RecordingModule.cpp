// Stands in for libkovrel.so when the host program is tested: records
// what the host hands to the module's export.
#include "db/connection.h"
#include "db/query.h"
#include "host/exports.h"
#include "record.h"

#include <QApplication>
#include <QJsonArray>

namespace {

// The write a host's user makes first: one row of the action log. Empty
// when it went through, else the error the connection raised.
QString writeAction(kovrel::db::Connection& connection, const QString& action) {
    try {
        kovrel::db::Query q(&connection);
        q.setDialect(kovrel::db::SqlDialect::Sqlite);
        q.setSql(QStringLiteral("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values (1, "
                                "datetime('now'), :acao)"));
        q.paramByName(QStringLiteral("acao")).setAsString(action);
        q.execSQL();
        return {};
    } catch (const kovrel::Exception& e) {
        return e.message();
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeRelatorio(void* hDB, TEmpresa* empresa, TUsuario* usuario) {
    using namespace kovrel::doubles;
    auto* connection = kovrel::db::Connection::fromHostHandle(hDB);
    // The ERP routines the module will call on the host's connection.
    QJsonArray routines;
    if (connection)
        for (const QString& name : connection->routines().names())
            routines.append(name);
    QJsonValue written;
    if (const QString action = qEnvironmentVariable(kWriteVariable);
        connection && !action.isEmpty())
        written = writeAction(*connection, action);
    record("RecordingModule", kovrel::host::kImprimeRelatorio,
           {{"database", connection ? QJsonValue(connection->path()) : QJsonValue()},
            {"routines", routines},
            {"writeError", written},
            {"application", qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
