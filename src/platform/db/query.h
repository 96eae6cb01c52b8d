#pragma once

#include "db/dataset.h"
#include "db/oracle/types.h"
#include "db/param.h"
#include "db/resultstore.h"

#include <QHash>
#include <QString>

struct sqlite3_stmt;

namespace kovrel::db {

class Connection;

// The SQL dialect of a query's text.
enum class SqlDialect {
    Oracle, // the ERP's SQL, translated by the Oracle-dialect adapter (default)
    Sqlite, // native SQLite, run as written
};

// A query with named parameters (":xName", matched ignoring case; a name
// used several times in one statement takes one value). open() runs a
// statement that returns rows and holds the whole result in memory
// (compactly, each value converted when read);
// execSQL() runs one that returns none.
//
// Fields: names upper case; types from the declared column types
// (INTEGER / NUMBER(p,0) Integer, SMALLINT Smallint, NUMBER / FLOAT Float,
// DATE DateTime, VARCHAR2(n) String of size n, LONG / CLOB Memo, BLOB
// Blob), inferred from the values for expressions. Dates are read from
// and bound as ISO text "YYYY-MM-DD HH:MM:SS"; date fields hold QDateTime.
//
// The display properties of a field (format, label, width, visibility)
// are kept by name from one opening to the next, as persistent fields.
class Query : public BufferedDataset {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query() override;

    // The connection: given directly, or found by database name when the
    // query runs (connectionByName).
    void setConnection(Connection* connection);
    void setDatabaseName(const QString& name);
    const QString& databaseName() const { return databaseName_; }
    Connection& connection() const; // raises DatabaseError when there is none

    // The statement text. Setting it closes the query and rebuilds the
    // parameters, keeping the values of those whose names remain.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void setDialect(SqlDialect dialect);
    SqlDialect dialect() const { return dialect_; }

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    Param& paramByName(const QString& name) { return params_.paramByName(name); }

    void open() override;
    void close() override;
    // Runs a statement without result rows (insert, update, delete, ...).
    void execSQL();
    // Rows changed by the last execSQL.
    int rowsAffected() const { return rowsAffected_; }

    // Display format of a field by name, kept across openings.
    void setDisplayFormat(const QString& fieldName, const QString& mask);

protected:
    int storedRowCount() const override;
    QVariant rowValue(Bookmark row, int index) const override;

private:
    struct DisplayProps {
        QString label, format;
        int width = 0;
        bool visible = true;
    };

    sqlite3_stmt* prepare(Connection& connection);
    void bindParams(Connection& connection, sqlite3_stmt* stmt);
    void releaseStatement();
    void rememberDisplayProps();
    void fieldsCreated() override;

    Connection* connection_ = nullptr;
    QString databaseName_;
    QString sql_;
    SqlDialect dialect_ = SqlDialect::Oracle;
    Params params_;
    int rowsAffected_ = 0;

    // The prepared statement is kept while text and connection stay.
    sqlite3_stmt* stmt_ = nullptr;
    quint64 stmtConnection_ = 0; // serial of the connection it was prepared on
    // The result column types the Oracle adapter gives the statement.
    std::vector<oracle::ValueType> columnTypes_;

    QHash<QString, DisplayProps> displayProps_; // key upper case

    ResultStore store_;            // the rows of the open result
    std::vector<FieldType> types_; // per column
};

// Leaves a query closed when the scope ends, on every path.
struct ClosesOnExit {
    Query& query;
    explicit ClosesOnExit(Query& q) : query(q) {}
    ClosesOnExit(const ClosesOnExit&) = delete;
    ClosesOnExit& operator=(const ClosesOnExit&) = delete;
    ~ClosesOnExit() { query.close(); }
};

// The parameter names of a statement in order of first use, each once,
// as written (strings, quoted identifiers and comments are skipped).
QStringList parameterNames(const QString& sql);

} // namespace kovrel::db
