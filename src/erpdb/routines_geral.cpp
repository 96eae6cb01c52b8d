// General routines of the ERP database: the action log.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"

#include <QDateTime>

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// REGISTRA_LOG(XCODUSUARIO, XACAO): one entry in the action log, stamped
// with the current date and time.
void registraLog(db::Connection& c, db::Params& p) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) "
                            "values (:codUsuario, :dataHora, :acao)"));
    q.paramByName(QStringLiteral("codUsuario"))
        .setAsInteger(p.paramByName("XCODUSUARIO").asInteger());
    q.paramByName(QStringLiteral("dataHora")).setAsDateTime(QDateTime::currentDateTime());
    q.paramByName(QStringLiteral("acao")).setAsString(p.paramByName("XACAO").asString());
    q.execSQL();
}

void install(db::Connection& c) {
    c.addRoutine(db::Routine::procedure(QStringLiteral("REGISTRA_LOG"),
                                        {{QStringLiteral("XCODUSUARIO"), FieldType::Integer},
                                         {QStringLiteral("XACAO"), FieldType::String}},
                                        registraLog));
}

const RoutineSet geral{"geral", install};

} // namespace

} // namespace kovrel::erpdb
