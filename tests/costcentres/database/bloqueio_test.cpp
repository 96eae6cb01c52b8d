// The record locks of the cost centres between two connections on one
// database file, as two programs of two users meet.
#include "db/connection.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "support/fixturedb.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using kovrel::testing::FixtureDb;

namespace {

class Bloqueio : public ::testing::Test {
protected:
    Bloqueio() : primeiro(dir.filePath("erp.db")) {
        primeiro.exec("insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL) "
                      "values (1, 0, 'Centro Custos Contas', 'CCContas', 0), "
                      "(1, 100, 'Receitas', '1', 1);"
                      "insert into FILHOCCCONTAS values (1, 0, 100, '10', 10);"
                      "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO) "
                      "values (1, 1, 'Produção', 'P.1');"
                      "insert into FILHOCCPROJETOS values (1, 0, 1, '1', 1);");
        segundo = kovrel::erpdb::openDatabase(dir.filePath("erp.db"));
    }

    static int chama(kovrel::db::Connection& c, const char* rotina, const char* codigo) {
        kovrel::db::StoredProc sp(&c, rotina);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODIGO").setAsString(codigo);
        sp.execProc();
        return int(sp.paramByName("XRESULTADO").asInteger());
    }
    static int trava(kovrel::db::Connection& c, const char* codigo = "10") {
        return chama(c, "CAD_LOCKCCCONTAS", codigo);
    }
    static int libera(kovrel::db::Connection& c, const char* codigo = "10") {
        return chama(c, "CAD_UNLOCKCCCONTAS", codigo);
    }

    QTemporaryDir dir;
    FixtureDb primeiro;
    std::unique_ptr<kovrel::db::Connection> segundo;
};

TEST_F(Bloqueio, HeldUntilReleasedWhateverCommitsHappen) {
    EXPECT_EQ(trava(primeiro.connection()), 1);
    EXPECT_EQ(trava(primeiro.connection()), 1); // its own lock again
    EXPECT_EQ(trava(*segundo), -1);
    // Other work of the first program commits in between: the lock stays.
    primeiro->startTransaction();
    primeiro.exec("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values (1, "
                  "'2013-03-01 00:00:00', 'x')");
    primeiro->commit();
    EXPECT_EQ(trava(*segundo), -1);
    EXPECT_EQ(libera(*segundo), 0); // not its lock
    EXPECT_EQ(trava(*segundo), -1);
    // Another record and the other tree are free.
    EXPECT_EQ(chama(*segundo, "CAD_LOCKCCPROJETOS", "1"), 1);
    EXPECT_EQ(chama(primeiro.connection(), "CAD_LOCKCCPROJETOS", "1"), -1);

    EXPECT_EQ(libera(primeiro.connection()), 1);
    EXPECT_EQ(trava(*segundo), 1); // at once
    EXPECT_EQ(trava(primeiro.connection()), -1);
}

TEST_F(Bloqueio, ACentreThatIsGoneAnswersMinusTwo) {
    EXPECT_EQ(trava(primeiro.connection(), "10.4"), -2);
    EXPECT_EQ(chama(primeiro.connection(), "CAD_LOCKCCPROJETOS", "10"), -2);
}

TEST_F(Bloqueio, ALockOfASessionThatEndedIsTakenOver) {
    EXPECT_EQ(trava(*segundo), 1);
    segundo.reset(); // the second program closes without releasing
    EXPECT_EQ(trava(primeiro.connection()), 1);

    // Locks left by programs that no longer run: a process id that names
    // no process, and this process's id with another start (a process id
    // used again).
    for (const QString& sessao :
         {QStringLiteral("%1|99999999|1|1").arg(QSysInfo::machineHostName()),
          QStringLiteral("%1|%2|1|1").arg(QSysInfo::machineHostName()).arg(::getpid())}) {
        SCOPED_TRACE(sessao.toStdString());
        primeiro.exec("delete from BLOQUEIO");
        primeiro.exec(QStringLiteral("insert into BLOQUEIO values ('CCCONTAS', '1:100', '%1', 3, "
                                     "'2013-03-01 00:00:00')")
                          .arg(sessao));
        EXPECT_EQ(trava(primeiro.connection()), 1);
        EXPECT_NE(primeiro.scalar("select SESSAO from BLOQUEIO").toString(), sessao);
    }
}

TEST_F(Bloqueio, InsideATransactionTheLockGoesWithItsEnd) {
    primeiro->startTransaction();
    EXPECT_EQ(trava(primeiro.connection()), 1);
    primeiro->rollback();
    EXPECT_EQ(trava(*segundo), 1);
}

} // namespace
