// The purchase-order editor's routines on a small database: finding an
// order, its edit lock, the deletion's refusals, the temporary
// instalments and delivery details, and the undo of provisional payables.
#include "db/query.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "platform/text/printers.h"
#include "support/fixturedb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using kovrel::db::StoredProc;
using kovrel::testing::date;

namespace {

class RotinasEditorOC : public ::testing::Test {
protected:
    RotinasEditorOC() {
        // Company 2's order 100 shares the number of company 1's but has no cost or project centre
        // and has contact 9, so the lookup test can check both the joined and the empty cases.
        db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL"},
                {{1, 212, "Compras", "C.212", 2}});
        db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
                {{1, 10, "Linha", "P.010"}});
        db.rows("OC",
                {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR", "CODUSUARIOSOLICITANTE",
                 "CODCCCONTAS", "CODCCPROJETOS", "CODCONTATOFORNEC", "PRAZOFINANCEIRO",
                 "GERARFINANCEIRO", "RESERVA2"},
                {{1, 100, date("2013-05-06"), 501, 1, 212, 10, QVariant(), date("2013-06-10"), "N",
                  "dois"},
                 {2, 100, date("2013-05-07"), 502, 2, QVariant(), QVariant(), 9, QVariant(), "S",
                  QVariant()}});
        // Only company 1's order 100 has instalments, 60 + 40 = 100, both unpaid; the deletion
        // tests set VALORPAGO on one of them to provoke a refusal.
        db.rows("CONDESPOC", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR", "VALORPAGO"},
                {{1, 100, date("2013-06-10"), 60.0, 0.0}, {1, 100, date("2013-07-10"), 40.0, 0.0}});
        // One item on two delivery dates, 4 and 6 units; the details test compares these rows in
        // PRAZO order with their temporary copy.
        db.rows("DETALHESITENSOC",
                {"CODEMPRESA", "CODOC", "CODIE", "CODFAMILIA", "CODEVENTO", "PRAZO", "QTDADE"},
                {{1, 100, "CH-5MM", 10, 1, date("2013-06-01"), 4},
                 {1, 100, "CH-5MM", 10, 1, date("2013-06-15"), 6}});
        db.rows("DETALHESITENSOCSERVICO",
                {"CODEMPRESA", "CODOC", "CODETAPA", "CODEVENTO", "PRAZO", "QTDADE"},
                {{1, 100, 7, 2, date("2013-06-20"), 1}});
    }
    // Builds the routine on the fixture's own connection; tests that need a second session build
    // their StoredProc on another Connection instead.
    StoredProc proc(const char* nome) { return StoredProc(&db.connection(), nome); }
    // Sets each named parameter in the order given and runs the routine, with outputs discarded,
    // for tests that only check table contents afterwards.
    void executa(const char* nome, std::initializer_list<std::pair<const char*, QVariant>> p) {
        StoredProc sp = proc(nome);
        for (const auto& [n, v] : p)
            sp.paramByName(n).setValue(v);
        sp.execProc();
    }

    // Declared before db because members are initialised in declaration order: the directory must
    // exist when db's initialiser calls pasta.filePath, and it is destroyed only after db.
    QTemporaryDir pasta;
    kovrel::testing::FixtureDb db{pasta.filePath("erp.db")};
};

// Expects the header fields, the used codes of the joined cost and project centres, 0 for the null
// integer outputs (contact, authoriser) and a null authorisation date.
TEST_F(RotinasEditorOC, AchaOrdemDaEmpresaComCodigosUsadosEVazios) {
    StoredProc sp = proc("C_ACHAORDEMCOMPRACODIGO");
    sp.paramByName("XCODEMPRESA").setAsInteger(1);
    sp.paramByName("XCODOC").setAsInteger(100);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XCODIGO").asInteger(), 100);
    EXPECT_EQ(sp.paramByName("XCODFORNECEDOR").asInteger(), 501);
    EXPECT_EQ(sp.paramByName("XCODUSADOCCCONTAS").asString(), "C.212");
    EXPECT_EQ(sp.paramByName("XCODUSADOCCPROJETOS").asString(), "P.010");
    EXPECT_EQ(sp.paramByName("XGERARFINANCEIRO").asString(), "N");
    EXPECT_EQ(sp.paramByName("XRESERVA2").asString(), "dois");
    EXPECT_EQ(sp.paramByName("XPRAZOFINANCEIRO").asDateTime().date(), QDate(2013, 6, 10));
    EXPECT_TRUE(sp.paramByName("XDATAAUTORIZACAO").isNull());
    EXPECT_EQ(sp.paramByName("XCODCONTATOFORNEC").asInteger(), 0);
    EXPECT_EQ(sp.paramByName("XCODUSUARIOAUTORIZADOR").asInteger(), 0);

    // The other company's order of the same number, and no order.
    sp.paramByName("XCODEMPRESA").setAsInteger(2);
    // The same StoredProc is run again, so every output is overwritten: company 2 gives supplier
    // 502 and contact 9, and its null centres give an empty used code, not the "C.212" of the
    // previous call.
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XCODFORNECEDOR").asInteger(), 502);
    EXPECT_EQ(sp.paramByName("XCODCONTATOFORNEC").asInteger(), 9);
    EXPECT_TRUE(sp.paramByName("XCODUSADOCCCONTAS").asString().isEmpty());
    sp.paramByName("XCODOC").setAsInteger(999);
    // Number 999 matches no order, and XCODIGO reads 0, which is how a caller can tell that
    // nothing was found.
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XCODIGO").asInteger(), 0);
}

// Two connections to one file act as two sessions. The expected XRESULTADO codes are: 1 when the
// lock is granted (also when the holder asks again), -1 when another session holds it, -2 when the
// order does not exist, and for the unlock 1 for the caller's own lock and 0 for another's.
TEST_F(RotinasEditorOC, BloqueioPorSessaoAteLiberarOuASessaoAcabar) {
    auto outro = kovrel::erpdb::openDatabase(pasta.filePath("erp.db"));
    // The lock routines take the order number as text in XCODIGO, unlike the lookup, which takes
    // XCODOC as an integer.
    const auto lock = [](kovrel::db::Connection& c, const char* rotina, int empresa, int oc) {
        StoredProc sp(&c, rotina);
        sp.paramByName("XCODEMPRESA").setAsInteger(empresa);
        sp.paramByName("XCODIGO").setAsString(QString::number(oc));
        sp.execProc();
        return int(sp.paramByName("XRESULTADO").asInteger());
    };
    kovrel::db::Connection& aqui = db.connection();
    struct Caso {
        kovrel::db::Connection* c;
        const char* rotina;
        int empresa, oc, esperado;
    };
    // The cases run in sequence and each depends on what the earlier ones left: the second session
    // gets 1/100 only after the first session released it.
    for (const Caso& k : {
             Caso{&aqui, "CAD_LOCKORDEMCOMPRA", 1, 100, 1},
             Caso{&aqui, "CAD_LOCKORDEMCOMPRA", 1, 100, 1}, // held already by this session
             Caso{outro.get(), "CAD_LOCKORDEMCOMPRA", 1, 100, -1},
             Caso{outro.get(), "CAD_LOCKORDEMCOMPRA", 2, 100, 1}, // the other company's order
             Caso{outro.get(), "CAD_LOCKORDEMCOMPRA", 1, 999, -2},
             Caso{outro.get(), "CAD_UNLOCKORDEMCOMPRA", 1, 100, 0}, // not its lock
             Caso{&aqui, "CAD_UNLOCKORDEMCOMPRA", 1, 100, 1},
             Caso{outro.get(), "CAD_LOCKORDEMCOMPRA", 1, 100, 1},
         })
        EXPECT_EQ(lock(*k.c, k.rotina, k.empresa, k.oc), k.esperado)
            << k.rotina << " " << k.empresa << "/" << k.oc;
    // At this point both held locks belong to the second session: 2/100 and 1/100.
    EXPECT_EQ(db.count("BLOQUEIO"), 2);
    // A program that ends leaves nothing that blocks.
    outro.reset();
    // Once the second connection is closed its lock no longer counts, so the first session is
    // granted 1/100 again.
    EXPECT_EQ(lock(aqui, "CAD_LOCKORDEMCOMPRA", 1, 100), 1);
}

// Each case changes one value inside a savepoint, calls the deletion, checks that orders,
// instalments and lines are all still there, and then rolls back, so every case starts from the
// seeded data.
TEST_F(RotinasEditorOC, ExclusaoRecusadaNaoMudaNada) {
    db.rows("ITENSOC",
            {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "QTDADE", "QTDADERECEBIDA",
             "QTDADEFATURADA"},
            {{1, 100, 10, "CH-5MM", 10, 0, 0}});
    db.rows("ITENSOCSERVICO",
            {"CODEMPRESA", "CODOC", "CODETAPA", "QTDADE", "QTDADERECEBIDA", "QTDADEFATURADA"},
            {{1, 100, 7, 1, 0, 0}});
    struct Caso {
        const char* preparo;
        int deletado, resultado;
    };
    for (const Caso& k : {
             // A received or invoiced quantity (even 0.5) is expected to give XDELETADO 1 with
             // XRESULTADO 0, while a paid instalment (even 0.01) gives XDELETADO 0 with XRESULTADO
             // 1.
             Caso{"update ITENSOCSERVICO set QTDADERECEBIDA = 1", 1, 0},
             Caso{"update ITENSOC set QTDADEFATURADA = 0.5", 1, 0},
             Caso{"update CONDESPOC set VALORPAGO = 0.01 where VALOR = 40", 0, 1},
         }) {
        db.exec("savepoint caso");
        db.exec(k.preparo);
        StoredProc sp = proc("C_EXCLUIOC");
        sp.paramByName("XCODUSUARIO").setAsInteger(1);
        sp.paramByName("XCODOC").setAsInteger(100);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODCCPROJETOS").setAsInteger(10);
        sp.paramByName("XCODCCCONTAS").setAsInteger(212);
        sp.execProc();
        EXPECT_EQ(sp.paramByName("XDELETADO").asInteger(), k.deletado) << k.preparo;
        EXPECT_EQ(sp.paramByName("XRESULTADO").asInteger(), k.resultado) << k.preparo;
        EXPECT_EQ(db.count("OC"), 2) << k.preparo;
        EXPECT_EQ(db.count("CONDESPOC"), 2) << k.preparo;
        EXPECT_EQ(db.count("ITENSOC") + db.count("ITENSOCSERVICO"), 2) << k.preparo;
        // Releasing after the rollback lets the next iteration create a savepoint of the same
        // name.
        db.exec("rollback to caso; release caso");
    }
}

// An order another program is changing under its lock is not deleted
// from under it; once that edit ended, it is.
TEST_F(RotinasEditorOC, ExclusaoRecusadaEnquantoOutraSessaoAlteraAOrdem) {
    // The second session takes the lock on order 1/100; the deletion, run on the fixture's
    // connection, gives XRESULTADO 1 and leaves the order, its instalments and the lock row in
    // place.
    auto outra = kovrel::erpdb::openDatabase(pasta.filePath("erp.db"));
    const auto lock = [&](const char* rotina) {
        StoredProc sp(outra.get(), rotina);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODIGO").setAsString("100");
        sp.execProc();
        return sp.paramByName("XRESULTADO").asInteger();
    };
    const auto exclui = [&] {
        StoredProc sp = proc("C_EXCLUIOC");
        sp.paramByName("XCODUSUARIO").setAsInteger(1);
        sp.paramByName("XCODOC").setAsInteger(100);
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODCCPROJETOS").setAsInteger(10);
        sp.paramByName("XCODCCCONTAS").setAsInteger(212);
        sp.execProc();
        return sp.paramByName("XRESULTADO").asInteger();
    };
    // ASSERT stops the test if the lock is not granted, because the refusal checked below depends
    // on that lock being held.
    ASSERT_EQ(lock("CAD_LOCKORDEMCOMPRA"), 1);
    EXPECT_EQ(exclui(), 1);
    EXPECT_EQ(db.count("OC", "CODEMPRESA = 1"), 1);
    EXPECT_EQ(db.count("CONDESPOC"), 2);
    EXPECT_EQ(db.count("BLOQUEIO"), 1);
    ASSERT_EQ(lock("CAD_UNLOCKORDEMCOMPRA"), 1);
    // After the unlock the same deletion gives 0 and company 1's order is gone.
    EXPECT_EQ(exclui(), 0);
    EXPECT_EQ(db.count("OC", "CODEMPRESA = 1"), 0);
}

TEST_F(RotinasEditorOC, ExclusaoLevaOQueEDaOrdemELiberaAProgramacao) {
    // Schedule 1 is served by order 100 and schedule 2 by order 101; only the first one must be
    // released.
    db.rows("PROGRAMACAOCOMPRAS",
            {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE", "ATENDIDAPOR"},
            {{1, 1, 10, "CH-5MM", 10, 100}, {1, 2, 10, "CH-5MM", 5, 101}});
    db.rows("PROGCOMPRASSERVICO", {"CODEMPRESA", "CODPROG", "CODETAPA", "QTDADE", "ATENDIDAPOR"},
            {{1, 1, 7, 1, 100}});
    // Two apportionments with document number 100: only the one of type OC belongs to the order,
    // and the NF one must stay.
    db.rows("RATEIO_DOCUMENTO",
            {"CODEMPRESA", "CODRATEIO", "CODSEQ", "TIPO_DOC", "DOC", "CODCCPROJETOS", "PERCENTUAL"},
            {{1, 1, 1, "OC", 100, 10, 100}, {1, 2, 1, "NF", 100, 10, 100}});
    // Expects company 1's order, its instalments and every delivery detail to be deleted, with
    // ATENDIDAPOR set to null only on the schedules served by order 100.
    executa("C_EXCLUIOC", {{"XCODUSUARIO", 1},
                           {"XCODOC", 100},
                           {"XCODEMPRESA", 1},
                           {"XCODCCPROJETOS", 10},
                           {"XCODCCCONTAS", 212}});
    EXPECT_EQ(db.count("OC", "CODEMPRESA = 1"), 0);
    EXPECT_EQ(db.count("OC", "CODEMPRESA = 2"), 1); // same number, other company
    EXPECT_EQ(db.count("CONDESPOC"), 0);
    EXPECT_EQ(db.count("DETALHESITENSOC") + db.count("DETALHESITENSOCSERVICO"), 0);
    EXPECT_EQ(db.count("RATEIO_DOCUMENTO"), 1);
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS", "ATENDIDAPOR is null"), 1);
    EXPECT_EQ(db.count("PROGCOMPRASSERVICO", "ATENDIDAPOR is null"), 1);
}

// The order's receipt inspection and follow-up diary go with it, in the
// same transaction; those of the other company's order of the same number
// and the action log stay.
TEST_F(RotinasEditorOC, ExclusaoLevaInspecaoEFollowUpEMantemOLog) {
    // Company 2's inspection and its follow-up "{C}" share the order number and are the rows that
    // must survive.
    db.rows("INSPECAOOC", {"CODEMPRESA", "CODOC", "NF", "RNCR"},
            {{1, 100, "4711", "/srv/rncr/4711.pdf"}, {2, 100, "9", QVariant()}});
    db.rows("OC_FOLLOWUP", {"CODOC", "CODEMPRESA", "CODUSUARIO", "CDFOLLOWUP", "DATA", "DESCRICAO"},
            {{100, 1, 1, "{A}", date("2013-05-08"), "Cobrado"},
             {100, 1, 1, "{B}", date("2013-05-09"), "Prometido"},
             {100, 2, 1, "{C}", date("2013-05-09"), "Outra empresa"}});
    db.rows("LOGACAO", {"CODLOG", "CODUSUARIO", "DATAHORA", "ACAO"},
            {{1, 1, date("2013-05-08"), "Alterado na OC 100"}});
    const auto exclui = [&] {
        executa("C_EXCLUIOC", {{"XCODUSUARIO", 1},
                               {"XCODOC", 100},
                               {"XCODEMPRESA", 1},
                               {"XCODCCPROJETOS", 10},
                               {"XCODCCCONTAS", 212}});
    };
    // Rolled back with the caller's transaction, everything is back.
    db.connection().startTransaction();
    // The routine runs inside the caller's transaction, so the rollback restores all 5 rows: 2
    // inspections and 3 follow-ups.
    exclui();
    db.connection().rollback();
    EXPECT_EQ(db.count("INSPECAOOC") + db.count("OC_FOLLOWUP"), 5);

    // Without an outer transaction the deletion is kept: only company 2's rows remain, and the
    // action log still has its one entry.
    exclui();
    EXPECT_EQ(db.select("select CODEMPRESA from INSPECAOOC"), (QList<QVariantList>{{2}}));
    EXPECT_EQ(db.select("select CDFOLLOWUP from OC_FOLLOWUP"), (QList<QVariantList>{{"{C}"}}));
    EXPECT_EQ(db.count("LOGACAO"), 1);
}

TEST_F(RotinasEditorOC, ParcelasTemporariasPorUsuarioEOrdem) {
    // Temporary instalments are keyed by user, company and order; each row differs from the call's
    // key in one part.
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1, 100, date("2013-01-01"), 1.0},   // replaced by the stored ones
             {1, 1, 0, date("2013-02-01"), 2.0},     // another order of the user
             {2, 1, 100, date("2013-03-01"), 3.0},   // another user
             {1, 2, 100, date("2013-04-01"), 4.0}}); // another company
    // XCODEMPRESA is passed as the text "1". The store replaces user 1's company-1 rows of order
    // 100 with the stored 60 and 40: 4 seeded rows - 1 replaced + 2 copied = 5.
    executa("C_ARMAZENATEMPCONDESPOC", {{"XCODUSUARIO", 1}, {"XCODEMPRESA", "1"}, {"XCODOC", 100}});
    EXPECT_EQ(db.select("select VALOR from TEMP_CONDESPOC where CODUSUARIO = 1 and CODEMPRESA = 1 "
                        "and CODOC = 100 order by VENCIMENTO"),
              (QList<QVariantList>{{60.0}, {40.0}}));
    EXPECT_EQ(db.count("TEMP_CONDESPOC"), 5);

    // A copy: the order's instalments become those of a new order (0).
    executa("C_TRANSFERETEMPCONDESPOC",
            {{"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}, {"XCODOCORIGEM", 100}, {"XCODOCDESTINO", 0}});
    // The transfer moves the rows and does not add them to the destination: user 1 already had one
    // row under order 0, yet order 0 now has 2 rows, the moved 60 and 40, and order 100 has none.
    EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODUSUARIO = 1 and CODEMPRESA = 1 and CODOC = 0"), 2);
    EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODUSUARIO = 1 and CODEMPRESA = 1 and CODOC = 100"), 0);

    // The clean-up removes all of user 1's company-1 rows, whatever the order; what remains is
    // user 1 in company 2 and user 2 in company 1.
    executa("C_LIMPATEMPCONDESPOC", {{"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}});
    EXPECT_EQ(db.select("select CODUSUARIO, CODEMPRESA from TEMP_CONDESPOC order by CODUSUARIO"),
              (QList<QVariantList>{{1, 2}, {2, 1}}));
}

// The same user in two running programs (two connections to one file):
// the temporary instalments are each session's own. The second one's
// clean-up and its copy of the stored instalments leave the first one's,
// of a new order (0) as of the order it changes, and it reads none of
// them; the first one's own clean-up takes them.
TEST_F(RotinasEditorOC, ParcelasTemporariasSaoDaSessao) {
    auto outra = kovrel::erpdb::openDatabase(pasta.filePath("erp.db"));
    // Returns the StoredProc so its outputs could still be read after the call; here the result is
    // not used.
    const auto chama = [](kovrel::db::Connection& c, const char* rotina,
                          std::initializer_list<std::pair<const char*, QVariant>> p) {
        auto sp = std::make_unique<StoredProc>(&c, rotina);
        for (const auto& [n, v] : p)
            sp->paramByName(n).setValue(v);
        sp->execProc();
        return sp;
    };
    // Counts through the connection it is given, so the number is what that session sees.
    const auto conta = [](kovrel::db::Connection& c, const char* onde) {
        kovrel::db::Query q(&c);
        q.setSql(QStringLiteral("select count(*) from TEMP_CONDESPOC where ") +
                 QString::fromLatin1(onde));
        q.open();
        return q.field(0)->asInteger();
    };
    // The first window changes order 100 (an unsaved instalment beside
    // the stored ones) and types a new order's.
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1, 100, date("2013-08-10"), 25.0}, {1, 1, 0, date("2013-02-01"), 2.0}});
    const char* daOrdem = "CODUSUARIO = 1 and CODEMPRESA = 1 and CODOC = 100";

    // The second window opens the editor, clicks "Novo", then shows 100.
    chama(*outra, "C_LIMPATEMPCONDESPOC", {{"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}});
    chama(*outra, "C_ARMAZENATEMPCONDESPOC",
          {{"XCODUSUARIO", 1}, {"XCODEMPRESA", "1"}, {"XCODOC", 0}});
    // A new order has no stored instalments, and this session does not see the first session's 2.0
    // row under order 0, so the count is 0.
    EXPECT_EQ(conta(*outra, "CODOC = 0"), 0);
    chama(*outra, "C_ARMAZENATEMPCONDESPOC",
          {{"XCODUSUARIO", 1}, {"XCODEMPRESA", "1"}, {"XCODOC", 100}});
    // This session sees only the 2 copied from CONDESPOC, while the first session, through db,
    // still sees only its unsaved 25.0 under order 100.
    EXPECT_EQ(conta(*outra, daOrdem), 2); // the stored ones
    EXPECT_EQ(db.select(QStringLiteral("select VALOR from TEMP_CONDESPOC where ") + daOrdem),
              (QList<QVariantList>{{25.0}}));
    EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODOC = 0"), 1);

    // The first window's own clean-up (its next order) takes its own.
    chama(db.connection(), "C_LIMPATEMPCONDESPOC", {{"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}});
    // The first session's view is now empty, while the second session still counts its own 2 rows.
    EXPECT_EQ(db.count("TEMP_CONDESPOC"), 0);
    EXPECT_EQ(conta(*outra, daOrdem), 2);
}

// User 1's old row "VELHO" must not survive the load, and user 2's row "OUTRO" must survive both
// calls.
TEST_F(RotinasEditorOC, DetalhesDaOrdemVaoParaOUsuarioESaem) {
    db.rows("TEMP_DETALHESITENSOC",
            {"CODUSUARIO", "CODEMPRESA", "CODOC", "CODIE", "CODFAMILIA", "CODEVENTO", "PRAZO"},
            {{1, 1, 100, "VELHO", 10, 1, date("2013-01-01")},
             {2, 1, 100, "OUTRO", 10, 1, date("2013-01-01")}});
    const std::initializer_list<std::pair<const char*, QVariant>> ordem = {
        {"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}, {"XCODOC", 100}};
    executa("C_CARREGATEMPDETALHESOC", ordem);
    // The temporary rows for user 1 must equal the two stored rows exactly, so the stale "VELHO"
    // row has been replaced, not kept beside them.
    EXPECT_EQ(db.select("select CODIE, PRAZO, QTDADE from TEMP_DETALHESITENSOC "
                        "where CODUSUARIO = 1 order by PRAZO"),
              db.select("select CODIE, PRAZO, QTDADE from DETALHESITENSOC order by PRAZO"));
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOCSERVICO", "CODUSUARIO = 1 and CODETAPA = 7"), 1);
    executa("C_LIMPATEMPDETALHESOC", ordem);
    // The clean-up empties user 1's rows in both temporary tables, which leaves only user 2's row,
    // and the stored details stay at 2.
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOC") + db.count("TEMP_DETALHESITENSOCSERVICO"), 1);
    EXPECT_EQ(db.count("DETALHESITENSOC"), 2);
}

TEST_F(RotinasEditorOC, DesfazProgramacaoProvisoriaVoltaAsParcelasGuardadas) {
    // Provisional payables of 25 + 75 for company 1's order differ from its stored instalments of
    // 60 + 40; company 2's row is there to show it is not touched.
    db.rows("PROGPAGARPROV", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 100, date("2013-06-10"), 25.0},
             {1, 100, date("2013-09-10"), 75.0},
             {2, 100, date("2013-06-10"), 8.0}});
    // Expects company 1's provisional rows to be replaced by the order's instalments, with the
    // same due dates and values, 10/06 for 60 and 10/07 for 40.
    executa("C_DESFAZPROGPAGARPROV", {{"XCODEMPRESA", 1}, {"XCODOC", 100}});
    EXPECT_EQ(db.select("select VENCIMENTO, VALOR from PROGPAGARPROV where CODEMPRESA = 1 "
                        "order by VENCIMENTO"),
              db.select("select VENCIMENTO, VALOR from CONDESPOC order by VENCIMENTO"));
    EXPECT_EQ(db.count("PROGPAGARPROV", "CODEMPRESA = 2"), 1);
}

} // namespace
