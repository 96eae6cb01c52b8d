#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <ostream>

struct sqlite3;

// Texts as text in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace oracletest {

// A private in-memory SQLite database with the Oracle functions, running
// Oracle statements through the adapter. Values come back as text:
// integers in decimal, reals with up to 15 digits, NULL as "<null>".
class OracleDb {
public:
    OracleDb();
    ~OracleDb();
    OracleDb(const OracleDb&) = delete;
    OracleDb& operator=(const OracleDb&) = delete;

    // Native SQLite statements (fixture set-up).
    void exec(const char* sql);

    // Binds by name: QString (an empty one as NULL, as the engine does),
    // integers, doubles, an invalid QVariant as NULL.
    QList<QStringList> rows(const QString& oracleSql, const QVariantMap& params = {});
    // The one value of "select <expression> from dual".
    QString value(const QString& expression);
    // The result column names of a statement.
    QStringList columns(const QString& oracleSql);
    // The declared types SQLite reports for them ("" where none).
    QStringList declaredTypes(const QString& oracleSql);
    // SQLite's plan for the statement, one step a line.
    QString plan(const QString& oracleSql);
    // The message of the error the statement raises ("" when none).
    QString error(const QString& oracleSql, const QVariantMap& params = {});
    // What Oracle answers: the rows, each row's values joined by '|' and
    // the rows by '\n' (NULL as "<null>"), or the code "ORA-nnnnn" of
    // the error the statement raises.
    QString answer(const QString& oracleSql, const QVariantMap& params = {});
    // The result column types the adapter gives a SELECT: "N", "T", "D"
    // or "?" for each, joined.
    QString types(const QString& oracleSql);

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

inline const QString null = QStringLiteral("<null>");

// A statement and what Oracle answers (as OracleDb::answer gives it).
struct Answer {
    const char* sql;
    const char* expected;
};

// Checks each answer on `db`, naming the statement of each that differs.
void expectAnswers(OracleDb& db, std::initializer_list<Answer> answers);

} // namespace oracletest
