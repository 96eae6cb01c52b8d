/*
 * Tests db::Connection and the name registry kept through db::Database, each on a FixtureDb. It
 * covers transactions and their misuse, lookup by name, the host handle, a path that cannot be
 * opened, and two connections competing for one file's write lock. companies and addCompany each
 * run one statement through db::Query on the connection given, so a test can act on either of two
 * connections.
 */
#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "support/fixturedb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel;
using kovrel::testing::FixtureDb;

namespace {

// Counts EMPRESA rows, read back through the alias N.
int companies(db::Connection& c) {
    db::Query q(&c);
    q.setSql(QStringLiteral("select count(*) as N from EMPRESA"));
    q.open();
    return int(q.fieldByName(QStringLiteral("N"))->asInteger());
}

// The code is bound through :xCod; the insert takes part in the connection's open transaction, as
// the rollback in the first test shows.
void addCompany(db::Connection& c, int code) {
    db::Query q(&c);
    q.setSql(QStringLiteral("insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (:xCod, 'X')"));
    q.paramByName(QStringLiteral("xCod")).setAsInteger(code);
    q.execSQL();
}

} // namespace

TEST(DbConnection, TransactionsCommitAndRollBack) {
    FixtureDb fx;
    db::Connection& c = fx.connection();
    EXPECT_FALSE(c.inTransaction());

    c.startTransaction();
    EXPECT_TRUE(c.inTransaction());
    addCompany(c, 1);
    c.rollback();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(companies(c), 0);

    c.startTransaction();
    addCompany(c, 2);
    c.commit();
    EXPECT_EQ(companies(c), 1);
}

// The refused nested start leaves the first transaction active, and the final rollback ends it.
TEST(DbConnection, TransactionMisuseIsRefused) {
    FixtureDb fx;
    db::Connection& c = fx.connection();
    EXPECT_THROW(c.commit(), db::DatabaseError);
    EXPECT_THROW(c.rollback(), db::DatabaseError);
    c.startTransaction();
    EXPECT_THROW(c.startTransaction(), db::DatabaseError);
    EXPECT_TRUE(c.inTransaction());
    c.rollback();
}

// Names match regardless of case, and the newest live registration of a name wins; ending it
// brings back the earlier one. Renaming moves the registration, and destroying the Database
// removes it.
TEST(DbConnection, NamesFindTheLatestRegistrationAndForgetEndedOnes) {
    FixtureDb a, b;
    EXPECT_EQ(db::findConnection(QStringLiteral("db1")), nullptr);
    EXPECT_THROW(db::connectionByName(QStringLiteral("db1")), db::DatabaseError);
    {
        db::Database first(QStringLiteral("db1"));
        first.setHandle(a.handle());
        EXPECT_EQ(&db::connectionByName(QStringLiteral("DB1")), &a.connection());
        {
            db::Database second(QStringLiteral("Db1"), &b.connection());
            EXPECT_EQ(&db::connectionByName(QStringLiteral("db1")), &b.connection());
        }
        EXPECT_EQ(&db::connectionByName(QStringLiteral("db1")), &a.connection());
        first.setDatabaseName(QStringLiteral("outro"));
        EXPECT_EQ(db::findConnection(QStringLiteral("db1")), nullptr);
        EXPECT_EQ(db::findConnection(QStringLiteral("outro")), &a.connection());
    }
    EXPECT_EQ(db::findConnection(QStringLiteral("outro")), nullptr);
}

// The registration goes away when the connection is destroyed, even though its Database lives on.
TEST(DbConnection, ClosedConnectionIsNoLongerFoundByName) {
    db::Database name(QStringLiteral("efemero"));
    {
        FixtureDb fx;
        name.setConnection(&fx.connection());
        EXPECT_NE(db::findConnection(QStringLiteral("efemero")), nullptr);
    }
    EXPECT_EQ(db::findConnection(QStringLiteral("efemero")), nullptr);
}

TEST(DbConnection, HostHandleIsTheConnection) {
    FixtureDb fx;
    void* hDB = fx.handle();
    EXPECT_EQ(db::Connection::fromHostHandle(hDB), &fx.connection());
}

TEST(DbConnection, UnopenablePathRaises) {
    QTemporaryDir dir;
    // The folder does not exist, so the connection cannot open the file and the constructor
    // throws.
    EXPECT_THROW(db::Connection(dir.path() + QStringLiteral("/missing/folder/x.db")),
                 db::DatabaseError);
}

// Two connections on one file: the write lock held by one makes the
// other's writes fail with BusyError after its short wait; reading still
// works, and once the lock is released the write goes through.
TEST(DbConnection, WriteLockHeldElsewhereGivesBusyError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("erp.db"));
    FixtureDb one(path);
    db::Connection other(path);
    other.setBusyTimeout(100);

    // one's uncommitted insert holds the write lock until its commit.
    one->startTransaction();
    addCompany(one.connection(), 1);

    try {
        other.startTransaction();
        FAIL() << "the second write transaction started";
    } catch (const db::BusyError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("bloqueado por outro usuário")))
            << e.what();
        EXPECT_EQ(e.className(), QStringLiteral("EDBEngineError"));
    }
    EXPECT_FALSE(other.inTransaction());
    EXPECT_THROW(addCompany(other, 2), db::BusyError); // a write outside a transaction too
    // other counts 0 because one's insert is not committed yet.
    EXPECT_EQ(companies(other), 0);                    // reading is not blocked

    one->commit();
    // After the commit the lock is free, so this write succeeds and both connections count 2.
    addCompany(other, 2);
    EXPECT_EQ(companies(one.connection()), 2);
}
