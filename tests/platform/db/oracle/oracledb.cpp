/*
 * Runs Oracle-dialect statements on a private in-memory SQLite database for the tests. Each
 * statement is translated by the adapter and passed through withoutNeedlessNulls against this
 * connection. The shared prepare helper then prepares it and binds its named parameters. rows
 * steps the statement and renders every value as text; value, error and answer are built on rows.
 * columns and declaredTypes read a prepared statement without running it, plan explains the
 * translated text instead, and types reads the column types from the translation alone.
 */
#include "oracledb.h"

#include "db/common/errors.h"
#include "db/oracle/adapter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace oracletest {

namespace {

// Finalizes in its destructor, so the statement is released on every way out, a throw from binding
// included; sqlite3_finalize ignores a null pointer, so a failed prepare is covered too.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void prepare(sqlite3* db, const QString& oracleSql, const QVariantMap& params, Statement& s) {
    const auto t = kovrel::db::oracle::translate(oracleSql, db);
    // As the engine's queries run it, for this database's schema.
    const QString text = kovrel::db::oracle::withoutNeedlessNulls(t, db);
    const QByteArray sql = text.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        throw kovrel::db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)) +
                                        QStringLiteral(" in: ") + text);
    for (auto it = params.begin(); it != params.end(); ++it) {
        // Keys match case-insensitively: each is upper-cased and given a colon, as the tokenizer
        // upper-cases parameters, so key "xCod" looks for ":XCOD"; a key the statement lacks
        // throws instead of being ignored.
        const QByteArray name = ":" + it.key().toUpper().toUtf8();
        const int index = sqlite3_bind_parameter_index(s.stmt, name.constData());
        if (index == 0)
            throw std::runtime_error("no parameter " + name.toStdString() + " in " +
                                     t.sql.toStdString());
        const QVariant& v = it.value();
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(s.stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(s.stmt, index, v.toDouble());
            break;
        case QMetaType::QString:
            // An empty text is left unbound, and an unbound SQLite parameter is NULL, so ""
            // reaches the statement as NULL; SQLITE_TRANSIENT makes SQLite copy the bytes, which
            // the block-local array would not outlive.
            if (!v.toString().isEmpty()) {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(s.stmt, index, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            }
            break;
        // Any other type, an invalid QVariant included, stays unbound and so reads as NULL.
        default:
            break;
        }
    }
}

} // namespace

OracleDb::OracleDb() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    kovrel::db::oracle::registerFunctions(db_);
}

OracleDb::~OracleDb() {
    sqlite3_close(db_);
}

void OracleDb::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string m = message ? message : "";
        sqlite3_free(message);
        throw std::runtime_error(m);
    }
}

QList<QStringList> OracleDb::rows(const QString& oracleSql, const QVariantMap& params) {
    Statement s;
    prepare(db_, oracleSql, params, s);
    QList<QStringList> result;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
            switch (sqlite3_column_type(s.stmt, c)) {
            case SQLITE_NULL:
                row << null;
                break;
            case SQLITE_INTEGER:
                row << QString::number(sqlite3_column_int64(s.stmt, c));
                break;
            case SQLITE_FLOAT:
                // Fifteen significant digits in 'g' form drop binary noise and trailing zeros: 0.1
                // + 0.2 prints as "0.3", the real 2.0 as "2".
                row << QString::number(sqlite3_column_double(s.stmt, c), 'g', 15);
                break;
            default:
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c)));
            }
        }
        result << row;
    }
    // Any result other than SQLITE_DONE is an error, and the rows read so far are discarded.
    if (rc != SQLITE_DONE)
        throw kovrel::db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
    return result;
}

QString OracleDb::value(const QString& expression) {
    const auto r = rows(QStringLiteral("select ") + expression + QStringLiteral(" from dual"));
    if (r.size() != 1 || r[0].size() != 1)
        throw std::runtime_error("not one value");
    return r[0][0];
}

QStringList OracleDb::columns(const QString& oracleSql) {
    Statement s;
    // Only prepared, never stepped: the statement does not run, yet SQLite already reports its
    // result columns.
    prepare(db_, oracleSql, {}, s);
    QStringList names;
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c)
        names << QString::fromUtf8(sqlite3_column_name(s.stmt, c));
    return names;
}

QStringList OracleDb::declaredTypes(const QString& oracleSql) {
    Statement s;
    prepare(db_, oracleSql, {}, s);
    QStringList types;
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c)
        types << QString::fromUtf8(sqlite3_column_decltype(s.stmt, c));
    return types;
}

QString OracleDb::plan(const QString& oracleSql) {
    const auto t = kovrel::db::oracle::translate(oracleSql, db_);
    Statement s;
    const QByteArray sql =
        "explain query plan " + kovrel::db::oracle::withoutNeedlessNulls(t, db_).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        throw kovrel::db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
    QStringList steps;
    while (sqlite3_step(s.stmt) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 3)));
    return steps.join(u'\n');
}

QString OracleDb::error(const QString& oracleSql, const QVariantMap& params) {
    try {
        rows(oracleSql, params);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString OracleDb::answer(const QString& oracleSql, const QVariantMap& params) {
    QStringList lines;
    try {
        for (const QStringList& row : rows(oracleSql, params))
            lines << row.join(u'|');
    } catch (const kovrel::Exception& e) {
        // Only messages carrying an Oracle code are answered, cut to "ORA-" and its five digits,
        // e.g. "ORA-01476"; other messages, and exceptions not of kovrel::Exception, propagate.
        const qsizetype at = e.message().indexOf(QLatin1String("ORA-"));
        if (at < 0)
            throw;
        return e.message().mid(at, 9);
    }
    return lines.join(u'\n');
}

QString OracleDb::types(const QString& oracleSql) {
    using kovrel::db::oracle::ValueType;
    QString codes;
    for (ValueType t : kovrel::db::oracle::translate(oracleSql, db_).columnTypes)
        codes += t == ValueType::Number ? u'N'
                 : t == ValueType::Text ? u'T'
                 : t == ValueType::Date ? u'D'
                                        : u'?';
    return codes;
}

void expectAnswers(OracleDb& db, std::initializer_list<Answer> answers) {
    for (const Answer& a : answers)
        EXPECT_EQ(db.answer(QString::fromUtf8(a.sql)), QString::fromUtf8(a.expected)) << a.sql;
}

} // namespace oracletest
