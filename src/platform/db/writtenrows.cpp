/*
 * Records, through SQLite's update hook, the rowid of each row inserted or updated on a
 * connection, grouped by database and table, and on check() reads each recorded row back beside
 * what the SQL function ora_put gives for each constrained column. Where the two differ, the
 * function's value is written back with an UPDATE of just those columns, and a failing statement
 * goes to the connection's raiseError. The constructor installs the hook and keeps the previous
 * hook's argument, and the destructor hands the hook back. check() unhooks itself while rewriting,
 * so its own updates are not recorded, and clears the recorded rows at the end.
 */
#include "db/writtenrows.h"

#include "db/common/declaredtype.h"
#include "db/connection.h"

#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace kovrel::db {

namespace {

// Finalizes on scope exit, so a statement is released even when raiseError throws;
// sqlite3_finalize accepts a null statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Doubles embedded double quotes, e.g. my"t becomes "my""t".
QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The length -1 makes SQLite read the UTF-8 text up to its terminator.
void prepare(Connection& c, const QString& sql, Statement& s) {
    const int rc = sqlite3_prepare_v2(c.sqlite(), sql.toUtf8().constData(), -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        c.raiseError(rc);
}

// Whether the stored value is the one its column keeps (numbers by value).
bool same(sqlite3_value* stored, sqlite3_value* kept) {
    // Integers and floats compare by value across the two storage classes (integer 3 equals float
    // 3.0 through the double comparison); two integers compare as int64, keeping precision past
    // 2^53. Any other pair must share its class, and texts and blobs match byte for byte.
    const int a = sqlite3_value_type(stored), b = sqlite3_value_type(kept);
    const bool numbers =
        (a == SQLITE_INTEGER || a == SQLITE_FLOAT) && (b == SQLITE_INTEGER || b == SQLITE_FLOAT);
    if (numbers)
        return a == b ? (a == SQLITE_INTEGER
                             ? sqlite3_value_int64(stored) == sqlite3_value_int64(kept)
                             : sqlite3_value_double(stored) == sqlite3_value_double(kept))
                      : sqlite3_value_double(stored) == sqlite3_value_double(kept);
    if (a != b)
        return false;
    if (a == SQLITE_NULL)
        return true;
    const int size = sqlite3_value_bytes(stored);
    return size == sqlite3_value_bytes(kept) &&
           QByteArray::fromRawData(static_cast<const char*>(sqlite3_value_blob(stored)), size) ==
               QByteArray::fromRawData(static_cast<const char*>(sqlite3_value_blob(kept)), size);
}

struct CheckedColumn {
    QString name;
    StorageRule rule;
};

// The columns whose declared type limits what they hold: numbers, and
// texts of a declared length (checked for length only, never padded, so
// the routines' own comparisons keep working). Dates and long texts are
// stored as the routines write them.
std::vector<CheckedColumn> checkedColumns(Connection& c, const QString& database,
                                          const QString& table) {
    Statement info;
    prepare(c, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(table)),
            info);
    std::vector<CheckedColumn> columns;
    while (sqlite3_step(info.stmt) == SQLITE_ROW) {
        const auto text = [&](int k) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, k)));
        };
        // CHAR columns are checked as VARCHAR, so by length only; N, F and sized V rules are kept,
        // and every other column is skipped.
        StorageRule rule = storageRule(parseDeclaration(text(2)));
        if (rule.kind == 'C')
            rule.kind = 'V';
        if (rule.kind == 'N' || rule.kind == 'F' || (rule.kind == 'V' && rule.size > 0))
            columns.push_back({text(1), rule});
    }
    return columns;
}

} // namespace

// sqlite3_update_hook returns the argument of the hook it replaces, kept in outer_ for the
// destructor.
WrittenRowsCheck::WrittenRowsCheck(Connection& c)
    : c_(c), outer_(sqlite3_update_hook(c.sqlite(), &WrittenRowsCheck::written, this)) {}

WrittenRowsCheck::~WrittenRowsCheck() {
    // With an outer argument, the hook goes back to the same callback with that argument, so the
    // enclosing check records again; else the hook is removed.
    if (outer_)
        sqlite3_update_hook(c_.sqlite(), &WrittenRowsCheck::written, outer_);
    else
        sqlite3_update_hook(c_.sqlite(), nullptr, nullptr);
}

void WrittenRowsCheck::written(void* self, int operation, const char* database, const char* table,
                               long long rowid) {
    // Rowids collect in a set per table, so a row written twice is checked once.
    if (operation == SQLITE_DELETE)
        return;
    auto* check = static_cast<WrittenRowsCheck*>(self);
    check->rows_[{QString::fromUtf8(database), QString::fromUtf8(table)}].insert(rowid);
}

void WrittenRowsCheck::check() {
    // The check's own rewrites are not rows to check again.
    sqlite3_update_hook(c_.sqlite(), nullptr, nullptr);
    // Reinstalls this check's hook on every way out of check(), including a throw from raiseError.
    struct Rehook {
        WrittenRowsCheck* self;
        ~Rehook() { sqlite3_update_hook(self->c_.sqlite(), &WrittenRowsCheck::written, self); }
    } rehook{this};
    for (const auto& [where, rowids] : rows_) {
        const auto& [database, table] = where;
        // Column rules are read again for each table; a table without checked columns is skipped.
        const std::vector<CheckedColumn> columns = checkedColumns(c_, database, table);
        if (columns.empty())
            continue;
        const QString target = quoted(database) + u'.' + quoted(table);
        QStringList pairs;
        for (const CheckedColumn& col : columns) {
            QString label =
                QStringLiteral("\"%1\".\"%2\"").arg(table.toUpper(), col.name.toUpper());
            label.replace(u'\'', QStringLiteral("''"));
            // Each checked column gives two result columns, the stored value and ora_put's value,
            // so column k's pair sits at 2k and 2k+1; the label is the upper-cased
            // "TABLE"."COLUMN" with single quotes doubled for the SQL literal.
            pairs << quoted(col.name)
                  << QStringLiteral("ora_put(%1, '?', '%2', %3, %4, '%5')")
                         .arg(quoted(col.name), QChar::fromLatin1(col.rule.kind))
                         .arg(col.rule.size)
                         .arg(col.rule.scale)
                         .arg(label);
        }
        Statement read;
        prepare(c_,
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                    .arg(pairs.join(QStringLiteral(", ")), target),
                read);
        for (const int64_t rowid : rowids) {
            sqlite3_reset(read.stmt);
            sqlite3_bind_int64(read.stmt, 1, rowid);
            const int rc = sqlite3_step(read.stmt);
            if (rc == SQLITE_DONE)
                continue; // written, then deleted
            if (rc != SQLITE_ROW)
                c_.raiseError(rc);
            QStringList sets;
            std::vector<int> changed;
            for (size_t k = 0; k < columns.size(); ++k) {
                const int at = static_cast<int>(2 * k);
                if (!same(sqlite3_column_value(read.stmt, at),
                          sqlite3_column_value(read.stmt, at + 1))) {
                    sets << quoted(columns[k].name) + QStringLiteral(" = ?");
                    changed.push_back(at + 1);
                }
            }
            if (sets.isEmpty())
                continue;
            // Prepared per row because its SET list depends on which columns differed.
            Statement write;
            prepare(c_,
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                        .arg(target, sets.join(QStringLiteral(", "))),
                    write);
            // Values bind in the order of sets, rowid last; read.stmt still holds its row while
            // they are bound.
            int index = 1;
            for (const int at : changed)
                sqlite3_bind_value(write.stmt, index++, sqlite3_column_value(read.stmt, at));
            sqlite3_bind_int64(write.stmt, index, rowid);
            const int written = sqlite3_step(write.stmt);
            if (written != SQLITE_DONE)
                c_.raiseError(written);
        }
    }
    // Reached only when every row passed; a throw leaves the recorded rows in place.
    rows_.clear();
}

} // namespace kovrel::db
