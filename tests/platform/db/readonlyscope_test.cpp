// A connection confined to reading named views: what it may and may not
// prepare while the scope lives.
#include "db/common/errors.h"
#include "db/query.h"
#include "db/readonlyscope.h"
#include "support/fixturedb.h"
#include "text/exception.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kovrel;
using kovrel::testing::FixtureDb;

namespace {

// Sets up t_base with a column the view leaves out, a second table t_outra, the view v_publica
// that exposes only cod, and the routine F_GRAVA.
class DbReadOnlyScope : public ::testing::Test {
protected:
    DbReadOnlyScope() {
        fx.exec("create table t_base (cod integer, segredo varchar2(10));"
                "create table t_outra (cod integer);"
                "create view v_publica as select cod from t_base;"
                "insert into t_base values (1, 'a'), (2, 'b');"
                "insert into t_outra values (9);");
        // F_GRAVA only sets its Result to 1, yet a scope that allows only the view must still
        // refuse to call it.
        fx->addRoutine(db::Routine::function(
            "F_GRAVA", {{"XCOD", db::FieldType::Integer}}, db::FieldType::Integer,
            [](db::Connection&, db::Params& p) { p.paramByName("Result").setAsInteger(1); }));
    }

    // The first column of every row; raises what preparing or running raises.
    QStringList rows(const QString& sql, db::SqlDialect dialect = db::SqlDialect::Oracle) {
        // A fresh Query on the shared connection, so each call is checked against whichever scope
        // is live at that moment.
        db::Query q(&fx.connection());
        q.setDialect(dialect);
        q.setSql(sql);
        q.open();
        QStringList r;
        // No first() call is needed because the cursor already stands on the first row after open.
        for (; !q.eof(); q.next())
            r << q.field(0)->asString();
        return r;
    }

    FixtureDb fx;
};

TEST_F(DbReadOnlyScope, ReadsTheNamedViewsAndWhatTheyRead) {
    // View names match case-insensitively, and built-in functions such as nvl and upper are
    // allowed.
    db::ReadOnlyScope scope(fx.connection(), {"V_Publica"});
    EXPECT_EQ(rows("select cod, nvl(cod, 0) + 1 from v_publica order by cod"),
              (QStringList{"1", "2"}));
    EXPECT_EQ(rows("select count(*) from v_publica where upper('x') = 'X'"), QStringList{"2"});
}

TEST_F(DbReadOnlyScope, RefusesEverythingElse) {
    // Held in a unique_ptr so that reset() can end the scope in the middle of the test; the counts
    // taken afterwards show the refused writes changed nothing.
    auto scope = std::make_unique<db::ReadOnlyScope>(fx.connection(), QStringList{"V_PUBLICA"});
    EXPECT_EQ(rows("select count(*) from v_publica"), QStringList{"2"});
    const char* refused[] = {
        "select segredo from t_base",                   // the view's table directly
        "select v_publica.cod from v_publica, t_outra", // another table
        "select cod from v_publica where cod in (select cod from t_outra)",
        "select f_grava(cod) from v_publica", // a stored routine
        "select name from sqlite_master",
    };
    for (const char* sql : refused)
        EXPECT_THROW(rows(QString::fromLatin1(sql)), db::DatabaseError) << sql;
    for (const char* sql : {"delete from t_base", "insert into t_outra values (1)",
                            "pragma writable_schema = 1", "attach ':memory:' as outro"}) {
        db::Query q(&fx.connection());
        q.setDialect(db::SqlDialect::Sqlite);
        q.setSql(QString::fromLatin1(sql));
        EXPECT_THROW(q.execSQL(), db::DatabaseError) << sql;
    }
    scope.reset();
    EXPECT_EQ(fx.count("T_BASE"), 2);
    EXPECT_EQ(fx.count("T_OUTRA"), 1);
}

TEST_F(DbReadOnlyScope, EndsWithTheScopeAndCannotNest) {
    {
        // An empty list allows no view at all. While this scope lives, a second scope on the same
        // connection throws EInvalidOperation.
        db::ReadOnlyScope scope(fx.connection(), {});
        EXPECT_THROW(db::ReadOnlyScope(fx.connection(), {"T_BASE"}), EInvalidOperation);
        EXPECT_THROW(rows("select cod from v_publica"), db::DatabaseError);
    }
    // Once the block ends, the connection reads its tables directly again.
    EXPECT_EQ(rows("select segredo from t_base order by cod"), (QStringList{"a", "b"}));
    FixtureDb other;
    db::ReadOnlyScope first(fx.connection(), {});
    // Scopes on different connections may live at the same time.
    db::ReadOnlyScope second(other.connection(), {}); // one per connection
}

} // namespace
