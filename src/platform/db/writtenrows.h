#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kovrel::db {

class Connection;

// The rows written on a connection while one exists, brought to their
// columns' declared types when check() is called: the same rules the
// adapter applies to the INSERT and UPDATE statements it translates
// (numbers rounded to the column's scale, ORA-01438 past its precision,
// ORA-01722 for a text in a number column, ORA-12899 past a text's
// length). The stored routines write natively; their calls end with this
// check, so the database never holds a value its columns could not.
// Nested checks each see the rows written while they are the innermost.
class WrittenRowsCheck {
public:
    explicit WrittenRowsCheck(Connection& c);
    ~WrittenRowsCheck();
    WrittenRowsCheck(const WrittenRowsCheck&) = delete;
    WrittenRowsCheck& operator=(const WrittenRowsCheck&) = delete;

    // Rounds the written numbers in place; raises DatabaseError with
    // Oracle's message for a value the column refuses (the caller undoes
    // the writes).
    void check();

private:
    // SQLite's update hook: one row inserted or updated.
    static void written(void* self, int operation, const char* database, const char* table,
                        long long rowid);

    Connection& c_;
    void* outer_; // the check this one stands in for while it lives
    // Rows by database and table.
    std::map<std::pair<QString, QString>, std::set<int64_t>> rows_;
};

} // namespace kovrel::db
