// Data-dictionary lookups: column types, components, table.column.
#include "erpdb/demo.h"
#include "query/model/dicionario.h"
#include "query/model/execucao.h"
#include "query/support/consultafixture.h"
#include "text/exception.h"
#include "ui/slotguard.h"

#include <gtest/gtest.h>

namespace {

// An empty subclass, so these tests report under the Dicionario name. They rely on the
// ConsultaFixture members dmDados, dialogos, db, usuario and empresa.
class Dicionario : public ConsultaFixture {};

TEST_F(Dicionario, TipoCampoPelaDeclaracaoDaColuna) {
    // Both names are matched without regard to case: ("nota", "valor") gives "moeda". An unknown
    // column or an unknown table yields an empty string rather than an error or a dialog.
    const QList<QStringList> casos{{"NOTA", "NUMNOTA", "inteiro"},
                                   {"NOTA", "VALOR", "moeda"},
                                   {"NOTA", "DATA", "data"},
                                   {"ITEMNOTA", "QUANTIDADE", "real"},
                                   {"NOTA", "SITUACAO", "string"},
                                   {"nota", "valor", "moeda"},
                                   {"CONTATOSREALIZADOS", "CODNIVEL", "inteiro"},
                                   {"NOTA", "NAOEXISTE", ""},
                                   {"NAOEXISTE", "X", ""}};
    for (const QStringList& c : casos)
        EXPECT_EQ(TipoCampo(c[0], c[1]), c[2]) << c.join(u'.').toStdString();
}

TEST_F(Dicionario, ProcuraComponenteIgnorandoMaiusculas) {
    // ProcuraComponente returns an index usable with dmDados and CamposDoComponente. A mixed-case
    // name finds the upper-case component, and success shows no dialog.
    const int i = ProcuraComponente("contatosRealizados");
    EXPECT_EQ(dmDados->ComponentName(i), "CONTATOSREALIZADOS");
    EXPECT_TRUE(CamposDoComponente(i).contains("CODNIVEL"));
    EXPECT_TRUE(CamposDoComponente(ProcuraComponente("NOTA")).contains("CODEMPRESA"));
    EXPECT_FALSE(CamposDoComponente(ProcuraComponente("CLIENTE")).contains("CODEMPRESA"));
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(Dicionario, ComponenteQueFaltaAvisaUmaVezEAbortaEmSilencio) {
    bool continuou = false;
    // Looking up a missing view shows one error dialog and then abandons the lambda before
    // continuou is set. The test goes on after guard returns, so the abort ends inside guard and
    // shows no second message.
    kovrel::ui::guard(nullptr, [&] {
        ProcuraComponente("PEDIDO");
        continuou = true;
    });
    EXPECT_FALSE(continuou);
    ASSERT_EQ(dialogos.shown().size(), 1); // message 26, then nothing more
    EXPECT_EQ(dialogos.shown()[0].type, kovrel::ui::MsgDlgType::Error);
    EXPECT_EQ(dialogos.shown()[0].text,
              "O componente responsável pela visão PEDIDO não existe, entre em contato com o "
              "suporte Rulo.");
}

TEST(SeparaTabelaCampo, NoPrimeiroPonto) {
    // The split happens at the first dot only: "A.B.C" keeps "B.C" as the column. With no dot the
    // table is empty and the whole text is the column. A leading dot also gives an empty table.
    const QList<QStringList> casos{{"NOTA.VALOR", "NOTA", "VALOR"},
                                   {"A.B.C", "A", "B.C"},
                                   {"SEMPONTO", "", "SEMPONTO"},
                                   {".X", "", "X"}};
    for (const QStringList& c : casos) {
        QString tabela, campo;
        SeparaTabelaCampo(c[0], tabela, campo);
        EXPECT_EQ(tabela, c[1]);
        EXPECT_EQ(campo, c[2]);
    }
}

TEST_F(Dicionario, DadosDeDemonstracaoDoAssistente) {
    // A separate database is loaded with demo rows, and the data modules are pointed at it. The
    // permitted tables then depend on both the user and the company: CONTATOSREALIZADOS is lost
    // when the company changes to 2.
    kovrel::testing::FixtureDb demo;
    kovrel::erpdb::loadDemoData(demo.connection());
    CriaModulosDados(&demo.connection());
    usuario.CodUsuario = 2; // MARIA
    EXPECT_EQ(TabelasPermitidas(),
              (QStringList{"CLIENTE", "CONTATOSREALIZADOS", "ITEMNOTA", "NOTA"}));
    empresa.CodEmpresa = 2;
    EXPECT_EQ(TabelasPermitidas(), (QStringList{"CLIENTE", "ITEMNOTA", "NOTA"}));
    // The demo data holds 7 CONFIGTABELAS rows for NOTA and user 2.
    EXPECT_EQ(demo.count("CONFIGTABELAS", "NOMETABELA = 'NOTA' and CODUSUARIO = 2"), 7);
    // Points the data modules back at the fixture's own connection, so they do not keep using
    // demo's connection after demo goes out of scope at the end of the test.
    CriaModulosDados(&db.connection());
}

} // namespace
