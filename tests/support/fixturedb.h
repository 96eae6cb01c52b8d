#pragma once

#include "db/connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kovrel::testing {

// A small ERP database for one test: in memory (or in a file the test
// names), with the tables of src/erpdb/schema.sql, the one row of DUAL and
// the ERP's routines installed; empty otherwise. A test adds the rows it
// needs and reads back what the code under test wrote.
//
//   testing::FixtureDb db;
//   db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Ferragens Tupi Ltda"}});
//   db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "NIVEL"},
//           {{1, 10, "Vendas", 1}, {1, 11, "Serviços", 2}});
//   db.registerAs("vedezu");                  // found by that database name
//   ImprimeRelatorio(db.handle(), ...);      // the host's handle
//   EXPECT_EQ(db.count("LOGACAO"), 1);
//
// Values: QDate and QDateTime are stored as ISO text "YYYY-MM-DD HH:MM:SS"
// (use date("2013-03-05") or dateTime("2013-03-05 14:30:00") for short),
// a null QVariant as NULL. Columns and tables ignore case. Rows go in with
// SQLite's own statements; a failure raises DatabaseError naming the table.
//
// A test program that uses it links kv_erpdb and the database layer (the
// static kv_db, or kovrel_platform) besides kv_testsupport.
class FixtureDb {
public:
    FixtureDb();                             // in memory
    explicit FixtureDb(const QString& path); // a file (inside a QTemporaryDir)
    ~FixtureDb();
    FixtureDb(const FixtureDb&) = delete;
    FixtureDb& operator=(const FixtureDb&) = delete;

    db::Connection& connection() { return *connection_; }
    db::Connection* operator->() { return connection_.get(); }
    // The host's database handle (hDB) for this database.
    void* handle() { return connection_->hostHandle(); }

    // Registers the database under `name` until the fixture ends.
    FixtureDb& registerAs(const QString& name);

    using Values = std::initializer_list<std::pair<QString, QVariant>>;
    FixtureDb& insert(const QString& table, Values values);
    // Several rows with the same columns.
    FixtureDb& rows(const QString& table, const QStringList& columns,
                    std::initializer_list<QVariantList> rows);
    FixtureDb& rows(const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows);

    // Native SQLite: a script for set-up, a query for checks (positional
    // "?" parameters).
    void exec(const QString& sql);
    QList<QVariantList> select(const QString& sql, const QVariantList& args = {});
    // The first column of the first row; null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& args = {});
    // Rows of a table, optionally restricted by a native WHERE condition.
    int count(const QString& table, const QString& where = {}, const QVariantList& args = {});

private:
    std::unique_ptr<db::Connection> connection_;
    std::vector<std::unique_ptr<db::Database>> names_;
};

// Shorthands for date values in fixtures and expectations.
QDateTime date(const QString& isoDate);         // "2013-03-05" -> midnight
QDateTime dateTime(const QString& isoDateTime); // "2013-03-05 14:30:00"

} // namespace kovrel::testing
