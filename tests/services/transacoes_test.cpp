/*
 * Tests the shared transaction of dmDados and how TfFENK::RegistraAcao uses it. Transacoes writes
 * USUARIO rows on the same connection and counts rows afterwards. RegistraAcao points fFENK at a
 * local screen and can replace the REGISTRA_LOG procedure with one that writes and then raises.
 * The cases fix these rules: a nested start joins the open transaction, the first confirm or undo
 * ends it for everybody, and both do nothing when none is open. On success RegistraAcao commits
 * even a caller's transaction; on failure it undoes only one it began itself.
 */
#include "ambienteerp.h"
#include "db/common/errors.h"
#include "db/routine.h"

namespace {

class Transacoes : public EstadoERP {
protected:
    // A write on the shared connection, through the engine.
    void grava(int codigo) {
        // %1 appears twice, so grava(3) writes CODUSUARIO 3 with USERNAME 'U3'.
        db.exec(QStringLiteral("insert into USUARIO (CODUSUARIO, USERNAME) values (%1, 'U%1')")
                    .arg(codigo));
    }
    int usuarios() { return db.count(QStringLiteral("USUARIO")); }
    int entradasDoLog() { return db.count(QStringLiteral("LOGACAO")); }
};

TEST_F(Transacoes, NestedStartsJoinAndTheFirstConfirmCommitsForEverybody) {
    dmDados->IniciaTransacao();
    grava(1);
    dmDados->IniciaTransacao(); // joins
    grava(2);
    dmDados->ConfirmaTransacao();
    EXPECT_FALSE(dmDados->EmTransacao());

    dmDados->ConfirmaTransacao(); // nothing left to commit
    dmDados->DesfazTransacao();   // nor to undo: both writes stay
    EXPECT_EQ(usuarios(), 2);
}

TEST_F(Transacoes, TheFirstUndoEndsTheWholeTransaction) {
    dmDados->IniciaTransacao();
    grava(1);
    dmDados->IniciaTransacao();
    grava(2);
    dmDados->DesfazTransacao();
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(usuarios(), 0);
}

TEST_F(Transacoes, ConfirmAndUndoWithoutATransactionDoNothing) {
    grava(1);
    EXPECT_NO_THROW(dmDados->ConfirmaTransacao());
    EXPECT_NO_THROW(dmDados->DesfazTransacao());
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(usuarios(), 1);
}

class RegistraAcao : public Transacoes {
protected:
    // fFENK is set to this fixture's principal for each test and reset to nullptr in the
    // destructor. Later code then never reaches a destroyed screen through it.
    RegistraAcao() { fFENK = &principal; }
    ~RegistraAcao() override { fFENK = nullptr; }

    // REGISTRA_LOG replaced by one that writes its entry and then refuses.
    void falhaNoLog() {
        // The data modules are freed before the routine is added and rebuilt on the same
        // connection once the replacement is in place.
        LiberaModulosDados();
        db->addRoutine(kovrel::db::Routine::procedure(
            QStringLiteral("REGISTRA_LOG"),
            {{QStringLiteral("XCODUSUARIO"), kovrel::db::FieldType::Integer},
             {QStringLiteral("XACAO"), kovrel::db::FieldType::String}},
            [this](kovrel::db::Connection&, kovrel::db::Params&) {
                // The insert happens before the raise. A log count of 0 afterwards therefore shows
                // the partial write was rolled back, not that it never ran.
                db.exec(QStringLiteral("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values "
                                       "(1, '2013-03-05 10:00:00', 'meio feito')"));
                kovrel::db::raiseApplicationError(-20001, QStringLiteral("Log indisponível"));
            }));
        CriaModulosDados(&db.connection());
    }

    TfFENK principal;
};

TEST_F(RegistraAcao, WritesOneEntryAndCommitsIt) {
    // On success there is exactly one LOGACAO row with the given user and action, and no
    // transaction is left open.
    fFENK->RegistraAcao(7, QStringLiteral("Acessou relatório /tmp/vendas.sql"));
    EXPECT_FALSE(dmDados->EmTransacao());
    const auto linhas = db.select(QStringLiteral("select CODUSUARIO, ACAO from LOGACAO"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toInt(), 7);
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("Acessou relatório /tmp/vendas.sql"));
}

TEST_F(RegistraAcao, InsideARunningTransactionCommitsItToo) {
    dmDados->IniciaTransacao();
    grava(1);
    fFENK->RegistraAcao(7, QStringLiteral("Transferiu"));
    EXPECT_FALSE(dmDados->EmTransacao());
    // This undo finds nothing open, because RegistraAcao's commit already closed the caller's
    // transaction. User 1 therefore survives alongside the log entry.
    dmDados->DesfazTransacao();
    EXPECT_EQ(usuarios(), 1);
    EXPECT_EQ(entradasDoLog(), 1);
}

TEST_F(RegistraAcao, AFailureUndoesTheTransactionItStartedItself) {
    falhaNoLog();
    // The failing call began the transaction itself, so it is undone before DatabaseError leaves.
    // The later confirm commits only user 1.
    EXPECT_THROW(fFENK->RegistraAcao(7, QStringLiteral("x")), kovrel::db::DatabaseError);
    EXPECT_FALSE(dmDados->EmTransacao());
    // A later, unrelated commit finds nothing of it.
    dmDados->IniciaTransacao();
    grava(1);
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(entradasDoLog(), 0);
    EXPECT_EQ(usuarios(), 1);
}

TEST_F(RegistraAcao, AFailureInsideTheCallersTransactionLeavesItToTheCaller) {
    falhaNoLog();
    dmDados->IniciaTransacao();
    grava(1);
    // With the caller's transaction already open, the failure leaves it open for the caller. The
    // caller's confirm keeps user 1, and the procedure's log insert is not among what gets
    // committed.
    EXPECT_THROW(fFENK->RegistraAcao(7, QStringLiteral("x")), kovrel::db::DatabaseError);
    ASSERT_TRUE(dmDados->EmTransacao());
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(usuarios(), 1);
    EXPECT_EQ(entradasDoLog(), 0);
}

} // namespace
