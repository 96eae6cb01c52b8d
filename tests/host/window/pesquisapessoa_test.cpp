// The main program's person search that the purchase-order header asks
// for: what it lists for each kind and what it leaves current.
#include "db/query.h"
#include "pesquisapessoa.h"
#include "support/fixturedb.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using kovrel::host::PedidoPesquisaPessoa;
using kovrel::host::PesquisaPessoa;
using kovrel::host::TipoPessoa;

namespace {

// Seeds four people and their supplier links once per test, then runs the search's form through
// scripted dialogs so each test reads what the form lists and what row it leaves current.
class PesquisaPessoaHost : public ::testing::Test {
protected:
    PesquisaPessoaHost() {
        // Of these, 503 is inactive ("I"), and 601 is active but a supplier only of company 2.
        db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "STATUS"},
                {{501, "Aços Paulista", "A"},
                 {502, "Ferragens Tupi", "A"},
                 {503, "Elétrica Jacareí", "I"},
                 {601, "Transportes Rodonorte", "A"}});
        // Company 1 has suppliers 501 and 502; 503 is no one's supplier.
        db.rows("FORNECEDOR", {"CODEMPRESA", "CODPESSOA"}, {{1, 501}, {1, 502}, {2, 601}});
        lista.setDialect(kovrel::db::SqlDialect::Oracle);
    }
    // The trade names listed while the form is shown, after `passos`.
    QStringList listados(const PedidoPesquisaPessoa& pedido,
                         const std::function<void(QDialog&)>& passos = {}, int resultado = 1) {
        QStringList nomes;
        // The scripted answer runs while the form is shown: it applies `passos`, walks the whole
        // list, then returns `resultado` as the form's result.
        dialogos.answerModal([&](QDialog& f) {
            if (passos)
                passos(f);
            for (lista.first(); !lista.eof(); lista.next())
                nomes << lista.fieldByName("FANTASIA")->asString();
            // The walk leaves the query at eof, so rewinding makes the first listed row current,
            // which is what the tests expect to find after the call (for example 501).
            lista.first();
            return resultado;
        });
        // The search fills `lista` and returns its answer; it is kept in `resposta` for the test's
        // checks.
        resposta = PesquisaPessoa::instance().mostra(pedido, lista);
        return nomes;
    }

    kovrel::testing::FixtureDb db;
    kovrel::db::Query lista{&db.connection()};
    kovrel::ui::ScriptedDialogs dialogos;
    HostPesquisaPessoa pesquisa;
    kovrel::host::RespostaPesquisaPessoa resposta;
};

TEST_F(PesquisaPessoaHost, FornecedoresDaEmpresaAtivosEFiltradosPeloTexto) {
    PedidoPesquisaPessoa pedido;
    pedido.empresa = 1;
    pedido.tipoEscolhido = TipoPessoa::Fornecedores;
    // 503 is inactive and 601 belongs to company 2, so only 501 and 502 are listed.
    EXPECT_EQ(listados(pedido), QStringList({"Aços Paulista", "Ferragens Tupi"}));
    EXPECT_FALSE(resposta.cancelada);
    EXPECT_EQ(lista.fieldByName("CODPESSOA")->asInteger(), 501);

    EXPECT_EQ(listados(pedido,
                       [](QDialog& f) {
                           // Lowercase "tupi" still finds "Ferragens Tupi", so the text filter
                           // does not depend on case.
                           QTest::keyClicks(f.findChild<QLineEdit*>("edPesquisa"), "tupi");
                       }),
              QStringList({"Ferragens Tupi"}));
    EXPECT_EQ(lista.fieldByName("CODPESSOA")->asInteger(), 502);
}

TEST_F(PesquisaPessoaHost, OutrosTiposListamTodasAsPessoasAtivas) {
    PedidoPesquisaPessoa pedido;
    pedido.empresa = 1;
    pedido.tipoEscolhido = TipoPessoa::Transportadoras;
    // Only the third kind is enabled, so the suppliers' radio button must be disabled.
    pedido.tiposHabilitados = {false, false, true, false};
    pedido.nenhumHabilitado = true;
    pedido.caption = " FENKWin - Pesquisa de Transportadora";
    EXPECT_EQ(listados(pedido,
                       [](QDialog& f) {
                           EXPECT_EQ(f.windowTitle(), " FENKWin - Pesquisa de Transportadora");
                           EXPECT_FALSE(f.findChild<QRadioButton*>("rbFornecedores")->isEnabled());
                           f.findChild<QCheckBox*>("cbNenhum")->setChecked(true);
                       }),
              QStringList({"Aços Paulista", "Ferragens Tupi", "Transportes Rodonorte"}));
    // Ticking cbNenhum inside the form is what sets `nenhum` in the answer.
    EXPECT_TRUE(resposta.nenhum);
    EXPECT_FALSE(resposta.cancelada);
}

// The host makes the program's locale its own first thing (main), so the
// search's buttons speak Portuguese.
TEST_F(PesquisaPessoaHost, BotoesEmPortugues) {
    kovrel::ui::Application::instance().ensureQApplication();
    PedidoPesquisaPessoa pedido;
    pedido.empresa = 1;
    QStringList botoes;
    listados(pedido, [&](QDialog& f) {
        for (const QPushButton* b : f.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            botoes << b->text();
    });
    // Sorting makes the check independent of the order the button box lays out its buttons.
    botoes.sort();
    EXPECT_EQ(botoes, QStringList({"Cancelar", "OK"}));
}

TEST_F(PesquisaPessoaHost, CanceladaOuSemNinguemNaLista) {
    PedidoPesquisaPessoa pedido;
    pedido.empresa = 1;
    // A result of 2 from the form is read as a cancellation.
    listados(pedido, {}, 2);
    EXPECT_TRUE(resposta.cancelada);
    listados(pedido,
             [](QDialog& f) { QTest::keyClicks(f.findChild<QLineEdit*>("edPesquisa"), "zzz"); });
    EXPECT_TRUE(resposta.cancelada); // OK on an empty list
}

} // namespace
