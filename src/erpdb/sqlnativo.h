#pragma once

#include "db/query.h"

namespace kovrel::erpdb {

// A native SQLite statement of a routine, with named parameters bound by
// chaining: Sql(c, "select ... where A = :a").bind("a", 1).scalar().
//
// Money and quantities are computed in decimal: SUM over them is ora_sum;
// a statement that does more arithmetic on them is written in the ERP's
// own dialect (Sql::oracle), whose operators the adapter computes in
// decimal (no integer division, no binary sums).
class Sql {
public:
    Sql(db::Connection& c, const QString& text, db::SqlDialect dialect = db::SqlDialect::Sqlite)
        : q_(&c) {
        q_.setDialect(dialect);
        q_.setSql(text);
    }
    static Sql oracle(db::Connection& c, const QString& text) {
        return Sql(c, text, db::SqlDialect::Oracle);
    }
    Sql& bind(const char* name, const QVariant& value) {
        q_.paramByName(QString::fromLatin1(name)).setValue(value);
        return *this;
    }
    // Runs the statement afresh; the rows stay readable while the Sql lives.
    db::Query& open() {
        q_.close();
        q_.open();
        return q_;
    }
    // Rows affected.
    int exec() {
        q_.execSQL();
        return q_.rowsAffected();
    }
    // The first column of the first row; null when there is none.
    QVariant scalar() {
        open();
        const QVariant v = q_.eof() ? QVariant() : q_.field(0)->value();
        q_.close();
        return v;
    }

private:
    db::Query q_;
};

} // namespace kovrel::erpdb
