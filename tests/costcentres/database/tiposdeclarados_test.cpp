// A stand-in routine's writes hold only what the declared types hold.
#include "db/common/errors.h"
#include "db/storedproc.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using kovrel::testing::FixtureDb;

namespace {

// The accounting code of a new account (CCCONTAS.CODCONTABIL, VARCHAR2(30)):
// 30 characters are stored, 35 are refused with Oracle's error and the
// inclusion leaves nothing behind.
TEST(RotinasTiposDeclarados, IncludedAccountKeepsItsCodeWithinTheColumn) {
    FixtureDb db;
    // Seeds a parametrization row and the accounts root, code 0, under which each inclusion hangs
    // its new account through XCODARVOREPAI.
    db.exec("insert into T1005_PARAMETRIZACAO_CONTABIL values (1, '##.##.###');"
            "insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, "
            "ANALITICA) values (1, 0, 'Centro Custos Contas', 'CCContas', 0, 'N');");
    // Each call builds a new procedure call, sets every input by name and runs it; `numero` fills
    // the used code, tree code and XCODIGO, so calls 1 and 2 create distinct accounts, and a
    // database failure surfaces as an exception out of execProc.
    auto inclui = [&](int numero, const QString& contabil) {
        kovrel::db::StoredProc sp(&db.connection(), QStringLiteral("CAD_INCLUICENTROCUSTOS"));
        const std::pair<const char*, QVariant> entradas[] = {
            {"XCODUSUARIO", 7},
            {"XCENTROCUSTOS", "CONTAS"},
            {"XCODEMPRESA", 1},
            {"XCODARVOREPAI", "0"},
            {"XDESCRICAO", "Receitas"},
            {"XCODUSADO", QString::number(numero)},
            {"XCODARVORE", QString::number(numero)},
            {"XCODIGO", numero},
            {"XCODCONTABIL", contabil},
            {"XINATIVO", "Não"}};
        for (const auto& [n, v] : entradas)
            sp.paramByName(QString::fromLatin1(n)).setValue(v);
        sp.execProc();
    };
    inclui(1, QString(30, u'3'));
    EXPECT_EQ(db.scalar("select CODCONTABIL from CCCONTAS where CODUSADO = '1'"),
              QVariant(QString(30, u'3')));
    // Counted after the first inclusion, so the checks below expect exactly the rows it left.
    const int contas = db.count("CCCONTAS"), ligacoes = db.count("FILHOCCCONTAS");
    try {
        inclui(2, QString(35, u'3'));
        ADD_FAILURE() << "35 characters stored in a VARCHAR2(30)";
    } catch (const kovrel::db::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-12899")))
            << e.message().toStdString();
    }
    EXPECT_EQ(db.count("CCCONTAS"), contas);
    EXPECT_EQ(db.count("FILHOCCCONTAS"), ligacoes);
    // No transaction may stay open on the connection after the failure.
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
