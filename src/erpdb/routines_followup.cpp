// Purchase-order receipt inspection: storing the one inspection of an order.
#include "erpdb/routines.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;

// The item indexes: -1 (none chosen) is stored as NULL.
const char* const kIndices[] = {"STATUS_INSPECAO", "STATUS_QTDADE", "STATUS_PRAZO",
                                "STATUS_PRECO",    "DISPOSICAO",    "EMITIR"};
const char* const kTextos[] = {"NF",        "COD_INSPECAO", "COD_QTDADE", "COD_PRAZO",
                               "COD_PRECO", "OBS",          "OBS2",       "RNCR"};
// The users, by code: 0 (nobody confirmed) is stored as NULL.
const char* const kUsuarios[] = {"CODUSUARIOAUTORIZADOR", "RESPONSAVEL"};
const char* const kDatas[] = {"DATA1", "DATA2"};

QString nomeParam(const char* coluna) {
    return QStringLiteral("X") + QString::fromLatin1(coluna);
}

// CAD_INSPECAOOC: XOPERACAO 0 stores the inspection of (XCODEMPRESA,
// XCODOC), replacing the one stored before; any other operation is
// refused. Empty indexes, users and dates are stored as NULL.
void cadInspecao(db::Connection& c, db::Params& p) {
    // Any operation other than 0 raises application error 20953 before any SQL runs, so nothing is
    // written.
    const qint64 operacao = p.paramByName("XOPERACAO").asInteger();
    if (operacao != 0)
        db::raiseApplicationError(20953, QStringLiteral("Operação inválida: ") +
                                             QString::number(operacao));
    // The column list is built from the same arrays that install() uses for the parameters, so
    // every column here has a matching X-prefixed routine parameter.
    QStringList colunas{QStringLiteral("CODEMPRESA"), QStringLiteral("CODOC")};
    for (const char* coluna : kIndices)
        colunas << QString::fromLatin1(coluna);
    for (const char* coluna : kUsuarios)
        colunas << QString::fromLatin1(coluna);
    for (const char* coluna : kTextos)
        colunas << QString::fromLatin1(coluna);
    for (const char* coluna : kDatas)
        colunas << QString::fromLatin1(coluna);
    QStringList marcas;
    // Each placeholder is the column name with a colon, e.g. ":OBS", and the binding loops below
    // look it up by that bare column name.
    for (const QString& coluna : colunas)
        marcas << QLatin1Char(':') + coluna;

    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    // SQLite's "insert or replace" deletes any existing row that clashes on a unique key before
    // inserting, so one call both creates and overwrites.
    q.setSql(QStringLiteral("insert or replace into INSPECAOOC (%1) values (%2)")
                 .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    q.paramByName(QStringLiteral("CODEMPRESA"))
        .setAsInteger(p.paramByName("XCODEMPRESA").asInteger());
    q.paramByName(QStringLiteral("CODOC")).setAsInteger(p.paramByName("XCODOC").asInteger());
    for (const char* coluna : kIndices) {
        const db::Param& origem = p.paramByName(nomeParam(coluna));
        db::Param& destino = q.paramByName(QString::fromLatin1(coluna));
        // Negative indexes become NULL: -1 is stored as NULL, while 0 and higher are kept as
        // given.
        if (origem.isNull() || origem.asInteger() < 0)
            destino.clear();
        else
            destino.setAsInteger(origem.asInteger());
    }
    for (const char* coluna : kUsuarios) {
        const db::Param& origem = p.paramByName(nomeParam(coluna));
        db::Param& destino = q.paramByName(QString::fromLatin1(coluna));
        // User code 0 becomes NULL, but a negative code is stored as it is.
        if (origem.isNull() || origem.asInteger() == 0)
            destino.clear();
        else
            destino.setAsInteger(origem.asInteger());
    }
    // Texts are copied as strings with no mapping to NULL.
    for (const char* coluna : kTextos)
        q.paramByName(QString::fromLatin1(coluna))
            .setAsString(p.paramByName(nomeParam(coluna)).asString());
    for (const char* coluna : kDatas) {
        const db::Param& origem = p.paramByName(nomeParam(coluna));
        db::Param& destino = q.paramByName(QString::fromLatin1(coluna));
        // A NULL or invalid date is stored as NULL; otherwise only the date part is stored and the
        // time of day is dropped.
        if (origem.isNull() || !origem.asDateTime().isValid())
            destino.clear();
        else
            destino.setAsDate(origem.asDateTime().date());
    }
    q.execSQL();
}

// The procedure is declared with the same arrays in the same grouping: indexes and users as
// Integer, texts as String, dates as Date. Changing an array therefore changes the parameters and
// the insert together.
void install(db::Connection& c) {
    QList<db::RoutineParam> params{{QStringLiteral("XOPERACAO"), FieldType::Integer},
                                   {QStringLiteral("XCODEMPRESA"), FieldType::Integer},
                                   {QStringLiteral("XCODOC"), FieldType::Integer}};
    for (const char* coluna : kIndices)
        params.append({nomeParam(coluna), FieldType::Integer});
    for (const char* coluna : kUsuarios)
        params.append({nomeParam(coluna), FieldType::Integer});
    for (const char* coluna : kTextos)
        params.append({nomeParam(coluna), FieldType::String});
    for (const char* coluna : kDatas)
        params.append({nomeParam(coluna), FieldType::Date});
    c.addRoutine(db::Routine::procedure(QStringLiteral("CAD_INSPECAOOC"), params, cadInspecao));
}

// Registers install() under the set name "followup".
const RoutineSet followup{"followup", install};

} // namespace

} // namespace kovrel::erpdb
