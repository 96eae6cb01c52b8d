/*
 * Opens the ERP's SQLite databases: openDatabase creates the full schema from the embedded scripts
 * when the file has no objects at all, in one transaction rolled back if any script fails, while
 * openExistingDatabase refuses a file without an EMPRESA table. Both install the routines on the
 * connection before returning it.
 */
#include "erpdb/database.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "erpdb/embedded.h"
#include "erpdb/routines.h"

#include <sqlite3.h>

namespace kovrel::erpdb {

// One script per area of the ERP, run in this order.
static const char* const schemaScripts[] = {
    "schema.sql",
    "schema_estoque.sql",
    "schema_centrocustos.sql",
    "schema_condicaoespecial.sql",
    "schema_consultaprecos.sql",
    "schema_linhasoc.sql",
    "schema_ordemcompra.sql",
    "schema_ordemcompra_itens.sql",
    "schema_progcompras.sql",
    "schema_progcompras_dialogos.sql",
    "schema_ordemcompra_salva.sql",
    "schema_ordemcompra_cabecalho.sql",
    "schema_followup.sql",
};

void createSchema(db::Connection& connection) {
    for (const char* name : schemaScripts) {
        const QByteArray script = embeddedScript(QString::fromLatin1(name));
        // A script absent from the embedded set aborts creation; under openDatabase that rolls
        // back the scripts already run.
        if (script.isEmpty())
            throw db::DatabaseError(
                QStringLiteral("Esquema do banco de dados ausente do programa"));
        connection.executeScript(QString::fromUtf8(script));
    }
}

static bool isEmptyDatabase(db::Connection& connection) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(connection.sqlite(), "select count(*) from sqlite_schema", -1, &stmt,
                       nullptr);
    // A failed prepare leaves stmt null and a failed step gives no row; either reads as not empty,
    // so no schema is created and installRoutines runs on the file as it is.
    const bool empty = stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return empty;
}

std::unique_ptr<db::Connection> openDatabase(const QString& path) {
    auto connection = std::make_unique<db::Connection>(path);
    if (isEmptyDatabase(*connection)) {
        connection->startTransaction();
        try {
            createSchema(*connection);
            connection->commit();
        } catch (...) {
            connection->rollback();
            throw;
        }
    }
    installRoutines(*connection);
    return connection;
}

std::unique_ptr<db::Connection> openExistingDatabase(const QString& path) {
    auto connection = std::make_unique<db::Connection>(path);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(
        connection->sqlite(),
        "select count(*) from sqlite_schema where type = 'table' and upper(name) = 'EMPRESA'", -1,
        &stmt, nullptr);
    bool erp = false;
    QString message;
    // A prepare or step error becomes a DatabaseError with SQLite's message, thrown only after the
    // statement is finalized.
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        erp = sqlite3_column_int(stmt, 0) > 0;
    else
        message = QString::fromUtf8(sqlite3_errmsg(connection->sqlite()));
    sqlite3_finalize(stmt);
    if (!message.isEmpty())
        throw db::DatabaseError(message);
    if (!erp)
        throw db::DatabaseError(QStringLiteral("not an ERP database (it has no table EMPRESA)"));
    installRoutines(*connection);
    return connection;
}

} // namespace kovrel::erpdb
