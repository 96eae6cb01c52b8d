// The refusals the ERP database's routines raise reach the user as their
// own text: no number of theirs is one the error handler maps to another
// message, and no two refusals share a number.
#include "db/common/errors.h"
#include "db/storedproc.h"
#include "services/uErroOracle.h"
#include "support/fixturedb.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each case calls a routine with inputs it must refuse. The call must throw a DatabaseError whose
// message contains the case's text, the error handler must report that it mapped nothing, and
// every refusal's code must be non-zero and differ from the others.
TEST(RecusasRotinas, EachRefusalReadsAsItsOwnText) {
    kovrel::testing::FixtureDb db;
    // The first two cases rely on these rows: tree code 1 is already taken by "Obras", and 0 is
    // the code of the root centre.
    db.exec("insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, NIVEL) "
            "values (1, 0, 'Centro Custos Projetos', 'CCProjetos', 0), (1, 1, 'Obras', 'P.1', 1);"
            "insert into FILHOCCPROJETOS values (1, 0, 1, '1', 1)");
    using Entradas = QList<std::pair<const char*, QVariant>>;
    // Builds the inputs for adding a projects centre under parent tree "0". Only the tree code and
    // the number vary between the two cases that use it.
    const auto novoCentro = [](const char* arvore, int numero) {
        return Entradas{{"XCODUSUARIO", 7},     {"XCENTROCUSTOS", "PROJETOS"}, {"XCODEMPRESA", 1},
                        {"XCODARVOREPAI", "0"}, {"XDESCRICAO", "Nova"},        {"XCODUSADO", "P.9"},
                        {"XCODARVORE", arvore}, {"XCODIGO", numero},           {"XINATIVO", "Não"}};
    };
    struct Caso {
        const char* rotina;
        Entradas entradas;
        const char* texto;
    };
    // Two cases call the same routine, so distinct codes are required per refusal, not per
    // routine.
    const Caso casos[] = {
        {"CAD_INCLUICENTROCUSTOS", novoCentro("0", 0), "O código de árvore 0 não pertence"},
        {"CAD_INCLUICENTROCUSTOS", novoCentro("1", 1), "O código de árvore 1 já foi cadastrado"},
        {"F_PERSISTE_RATEIO_DOC",
         {{"XOPERACAO", "X"}, {"XCODEMPRESA", 1}, {"XCODUSUARIO", 7}, {"XTIPO_DOC", "OC"}},
         "Operação de rateio desconhecida: X"},
        {"CAD_INSPECAOOC",
         {{"XOPERACAO", 1}, {"XCODEMPRESA", 1}, {"XCODOC", 5}},
         "Operação inválida: 1"},
        {"C_CRUD_ITEMOC_COTACAO", {{"XOPERACAO", "X"}}, "Operação inválida: X"},
    };
    // A QSet drops duplicates, so its size equals the case count only when no two refusals share a
    // code.
    QSet<int> numeros;
    for (const Caso& c : casos) {
        // Labels any failure inside the loop with the routine's name.
        SCOPED_TRACE(c.rotina);
        kovrel::db::StoredProc sp(&db.connection(), QString::fromLatin1(c.rotina));
        for (const auto& [nome, valor] : c.entradas)
            sp.paramByName(QString::fromLatin1(nome)).setValue(valor);
        try {
            sp.execProc();
            // Reached only if execProc returns normally. The case then fails and adds no code to
            // the set.
            ADD_FAILURE() << "not refused";
        } catch (const kovrel::db::DatabaseError& e) {
            // Starts true, so the check below passes only if MensagemErroOracle actively clears
            // it.
            bool mapeada = true;
            EXPECT_TRUE(MensagemErroOracle(e, &mapeada).contains(QString::fromUtf8(c.texto)))
                << MensagemErroOracle(e).toStdString();
            EXPECT_FALSE(mapeada);
            EXPECT_NE(CodigoErroOracle(e), 0);
            numeros.insert(CodigoErroOracle(e));
        }
    }
    // Example: five cases need five distinct codes. If two routines raised the same number, the
    // set would hold four and this check would fail.
    EXPECT_EQ(numeros.size(), int(std::size(casos)));
}

} // namespace
