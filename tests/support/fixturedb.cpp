/*
 * Provides an SQLite test database opened through erpdb::openDatabase. insert and rows build one
 * parameterised INSERT per table, and a file-local Statement wrapper over the sqlite3 API prepares
 * it and runs it once per row. select, scalar and count run through the same wrapper. A failed
 * prepare or step raises db::DatabaseError labelled with the table or the SQL text. registerAs
 * keeps db::Database objects bound to the connection until the fixture ends.
 */
#include "support/fixturedb.h"

#include "db/common/errors.h"
#include "db/sqlitevalue.h"
#include "erpdb/database.h"
#include "erpdb/routines.h"

#include <sqlite3.h>

namespace kovrel::testing {

namespace {

// One native statement with positional values; rows come back as read.
class Statement {
public:
    Statement(db::Connection& c, const QString& sql, const QString& what) : c_(c), what_(what) {
        const QByteArray utf8 = sql.toUtf8();
        // If preparing fails, this throws from the constructor.
        if (sqlite3_prepare_v2(c.sqlite(), utf8.constData(), int(utf8.size()), &stmt_, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    void bind(const QVariantList& values) {
        // The reset lets one prepared statement be bound and run again for each row. SQLite
        // numbers parameters from 1, so values[0] fills the first "?".
        sqlite3_reset(stmt_);
        for (int i = 0; i < values.size(); ++i)
            db::bindValue(stmt_, i + 1, values[i], db::FieldType::Unknown);
    }
    QList<QVariantList> run() {
        QList<QVariantList> rows;
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
                row.append(db::columnValue(stmt_, i));
            rows.append(row);
        }
        // SQLITE_DONE is the only normal end; any other code raises. For an INSERT the result is
        // an empty list.
        if (rc != SQLITE_DONE)
            fail();
        return rows;
    }

private:
    [[noreturn]] void fail() {
        // The message reads like "EMPRESA: no such column: X".
        throw db::DatabaseError(
            QStringLiteral("%1: %2").arg(what_, QString::fromUtf8(sqlite3_errmsg(c_.sqlite()))));
    }

    db::Connection& c_;
    QString what_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

// ":memory:" is SQLite's name for a private in-memory database.
FixtureDb::FixtureDb() : FixtureDb(QStringLiteral(":memory:")) {}

FixtureDb::FixtureDb(const QString& path) : connection_(erpdb::openDatabase(path)) {}

FixtureDb::~FixtureDb() {
    // Drops the registered names first, while their connection still exists.
    names_.clear();
}

FixtureDb& FixtureDb::registerAs(const QString& name) {
    names_.push_back(std::make_unique<db::Database>(name, connection_.get()));
    return *this;
}

// Splits the pairs in order. For example, {{"CODEMPRESA",1},{"RAZAOSOCIAL","X"}} gives columns
// CODEMPRESA, RAZAOSOCIAL and the single row 1, "X".
FixtureDb& FixtureDb::insert(const QString& table, Values values) {
    QStringList columns;
    QVariantList row;
    for (const auto& [column, value] : values) {
        columns.append(column);
        row.append(value);
    }
    return rows(table, columns, QList<QVariantList>{row});
}

FixtureDb& FixtureDb::rows(const QString& table, const QStringList& columns,
                           std::initializer_list<QVariantList> rows) {
    // this-> is needed because the parameter named rows hides the member function.
    return this->rows(table, columns, QList<QVariantList>(rows));
}

FixtureDb& FixtureDb::rows(const QString& table, const QStringList& columns,
                           const QList<QVariantList>& rows) {
    QStringList marks;
    // One mark per column. Three columns give "insert into T (A, B, C) values (?, ?, ?)".
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    Statement insert(*connection_,
                     QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(table, columns.join(u", "), marks.join(u", ")),
                     table);
    for (const QVariantList& row : rows) {
        // A row of the wrong width raises before it is bound; rows before it stay inserted.
        if (row.size() != columns.size())
            throw db::DatabaseError(QStringLiteral("%1: %2 valores para %3 colunas")
                                        .arg(table)
                                        .arg(row.size())
                                        .arg(columns.size()));
        insert.bind(row);
        insert.run();
    }
    return *this;
}

void FixtureDb::exec(const QString& sql) {
    connection_->executeScript(sql);
}

QList<QVariantList> FixtureDb::select(const QString& sql, const QVariantList& args) {
    // The SQL text itself labels any error.
    Statement s(*connection_, sql, sql);
    s.bind(args);
    return s.run();
}

QVariant FixtureDb::scalar(const QString& sql, const QVariantList& args) {
    const QList<QVariantList> rows = select(sql, args);
    // Gives a null QVariant when there is no row or the row has no column.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

int FixtureDb::count(const QString& table, const QString& where, const QVariantList& args) {
    QString sql = QStringLiteral("select count(*) from %1").arg(table);
    // The condition is appended as written. count("LOGACAO", "CODEMPRESA = ?", {1}) runs "select
    // count(*) from LOGACAO where CODEMPRESA = ?".
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return scalar(sql, args).toInt();
}

QDateTime date(const QString& isoDate) {
    // Text not in yyyy-MM-dd form gives an invalid date, and therefore an invalid QDateTime.
    return QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd")).startOfDay();
}

QDateTime dateTime(const QString& isoDateTime) {
    return QDateTime::fromString(isoDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace kovrel::testing
