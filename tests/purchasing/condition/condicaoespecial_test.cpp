/*
 * Tests the special payment-condition dialog of a purchase order, opened through
 * CadastraCondEspOrdem for user 7, company 1 and order 1201 against a fixture database. The
 * fixture sets up the log folder, the system configuration and the data modules. It also seeds
 * rows in TEMP_CONDESPOC for another user and another company that must stay untouched.
 * ScriptedDialogs answers the modal dialog by running test steps on the form, answers message
 * boxes with queued buttons or the close box, and records every text shown. Each answer must be
 * queued before the action that asks for it.
 */
#include "purchasing/condition/uCadastroCondicaoEspecialOrdemCompra.h"

#include "datamodules/modulos.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uLogErro.h"
#include "support/fixturedb.h"
#include "support/realdialogs.h"
#include "support/textocabe.h"
#include "support/userinput.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kovrel::testing::date;
using kovrel::ui::ScriptedDialogs;
using Form = TfCadastroCondicaoEspecialOrdemCompra;

namespace {

// Controls are found by object name; a renamed control makes these return null.
kovrel::ui::TDateEdit* vencimento(QWidget& f) {
    return f.findChild<kovrel::ui::TDateEdit*>("meVencimento");
}
kovrel::ui::TNumEdit* valor(QWidget& f) {
    return f.findChild<kovrel::ui::TNumEdit*>("edValor");
}
QLineEdit* obs(QWidget& f) {
    return f.findChild<QLineEdit*>("edObs");
}

// Exact refusal texts that RecusasSeteEOito expects as the last message shown.
const char* const kRepetido = "Esta ordem de compra já possui uma condição de pagamento para "
                              "este vencimento cadastrado no sistema.";
const char* const kPendente =
    "É impossível excluir esta condição de pagamento pois possui registros pendentes!";

class CondicaoEspecial : public ::testing::Test {
protected:
    // Globals are set in this order: log folder, config pointer, then data modules on the
    // fixture's connection. The destructor undoes them in reverse, freeing the dialog's own module
    // first.
    CondicaoEspecial() {
        DefinePastaLogErro(pastaLog.path());
        ConfigSistema = &config;
        CriaModulosDados(&db.connection());
        // Another user's and another company's instalments of the same order.
        db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
                {{8, 1, 1201, date("2027-01-10"), 999.0}, {7, 2, 1201, date("2027-01-10"), 5.0}});
    }
    ~CondicaoEspecial() override {
        LiberaCondEspOrdem();
        LiberaModulosDados();
        ConfigSistema = nullptr;
        DefinePastaLogErro({});
    }

    // Runs the dialog for user 7, company 1, order 1201 with `passos`
    // working on it; the result flag.
    bool abre(const std::function<void(Form&)>& passos, bool somenteLeitura = false) {
        // The queued answer runs passos on the dialog and then closes it with mrOk.
        dialogos.answerModal([&](QDialog& f) {
            passos(static_cast<Form&>(f));
            return int(kovrel::ui::mrOk);
        });
        bool alterou = false;
        // Company and order are passed as text. alterou is an out-parameter that the call sets
        // when something was written.
        CadastraCondEspOrdem(7, "1", "1201", somenteLeitura, alterou);
        return alterou;
    }
    // Types a due date, an amount and a note as a user does.
    static void digita(Form& f, const char* venc, const char* quantia, const char* nota = nullptr) {
        // Select-all makes the typed keys replace the old text. The date's slashes are removed
        // before typing, so "20/01/2027" is sent as the keys 20012027.
        vencimento(f)->lineEdit()->selectAll();
        QTest::keyClicks(vencimento(f)->lineEdit(), QString::fromLatin1(venc).remove(u'/'));
        valor(f)->selectAll();
        QTest::keyClicks(valor(f), QString::fromLatin1(quantia));
        if (nota) {
            obs(f)->selectAll();
            QTest::keyClicks(obs(f), QString::fromUtf8(nota));
        }
    }
    // "due date amount note" of the user's instalments, by due date.
    QStringList parcelas(int usuario = 7, int empresa = 1) {
        QStringList out;
        for (const QVariantList& r :
             db.select("select substr(VENCIMENTO, 1, 10), VALOR, OBS from TEMP_CONDESPOC "
                       "where CODUSUARIO = ? and CODEMPRESA = ? and CODOC = 1201 "
                       "order by VENCIMENTO",
                       {usuario, empresa}))
            out << QStringLiteral("%1 %2 %3")
                       .arg(r[0].toString())
                       .arg(r[1].toDouble())
                       .arg(r[2].toString());
        return out;
    }
    // Every message text that ScriptedDialogs saw, in order.
    QStringList textos() const { return dialogos.messages(); }

    QTemporaryDir pastaLog;
    kovrel::testing::FixtureDb db;
    // Value-initialised, and pointed to by ConfigSistema for the life of the test.
    TConfigSistema config{};
    ScriptedDialogs dialogos;
};

TEST_F(CondicaoEspecial, TresParcelasAlteracaoPeloVencimentoEExclusaoComSim) {
    const bool alterou = abre([&](Form& f) {
        // An empty list: new-row mode, only typing enables "Salvar".
        EXPECT_EQ(f.findChild<QLabel*>("lbNumero")->text(), "1201");
        // With no rows, Salvar, Novo and Próxima stay disabled until the user types.
        EXPECT_FALSE(f.acSalvar->isEnabled());
        EXPECT_FALSE(f.acNovo->isEnabled());
        EXPECT_FALSE(f.acProxima->isEnabled());
        EXPECT_EQ(obs(f)->maxLength(), 100);
        digita(f, "20/01/2027", "200", "segunda");
        EXPECT_TRUE(f.acSalvar->isEnabled());
        EXPECT_TRUE(f.findChild<QToolButton*>("sbSalvar")->isEnabled());
        // After a save, Novo is enabled and the amount is read-only until Alterar.
        f.acSalvar->trigger();
        EXPECT_TRUE(f.acNovo->isEnabled());
        EXPECT_TRUE(valor(f)->isReadOnly()); // locked after the save

        // Two more instalments, typed out of date order.
        for (const auto& [venc, valor] :
             {std::pair{"10/01/2027", "100"}, std::pair{"30/01/2027", "300"}}) {
            f.acNovo->trigger();
            EXPECT_EQ(vencimento(f)->isEmpty(), true);
            digita(f, venc, valor);
            f.acSalvar->trigger();
        }
        // Each save moves the form to the saved row.
        EXPECT_EQ(vencimento(f)->text(), "30/01/2027"); // positioned on the new one

        // Change the second by its due date: the typed date replaces it.
        f.acPrimeira->trigger();
        // Navigation follows due-date order, so the second row is 20/01 once 10/01 exists.
        f.acProxima->trigger();
        EXPECT_EQ(vencimento(f)->text(), "20/01/2027");
        f.acAlterar->trigger();
        // Excluir is disabled while a change is being edited.
        EXPECT_FALSE(f.acExcluir->isEnabled());
        digita(f, "25/01/2027", "250");
        f.acSalvar->trigger();
        EXPECT_EQ(vencimento(f)->text(), "25/01/2027");

        // Delete the first with "Sim"; the close box of the question keeps it.
        f.acPrimeira->trigger();
        // Three delete requests on 10/01: the close box and "Não" keep it, so three rows remain.
        // "Sim" deletes it and moves to 25/01.
        dialogos.answerCloseBox();
        f.acExcluir->trigger();
        dialogos.answerButton("Não");
        f.acExcluir->trigger();
        EXPECT_EQ(parcelas().size(), 3);
        dialogos.answerButton("Sim");
        f.acExcluir->trigger();
        EXPECT_EQ(vencimento(f)->text(), "25/01/2027");
    });

    EXPECT_TRUE(alterou);
    // The note "segunda" stays through the change of date and amount; 30/01 never had a note.
    EXPECT_EQ(parcelas(), (QStringList{"2027-01-25 250 segunda", "2027-01-30 300 "}));
    // Other users' and companies' instalments stay apart and untouched.
    EXPECT_EQ(parcelas(8).size(), 1);
    EXPECT_EQ(parcelas(7, 2).size(), 1);
    // The dialog leaves no transaction open.
    EXPECT_FALSE(dmDados->EmTransacao());
    const QStringList t = textos();
    // Five successes: three inserts, one change and one delete. The delete question was asked
    // three times.
    EXPECT_EQ(t.count("Operação realizada com sucesso!"), 5);
    EXPECT_EQ(t.count("Deseja realmente excluir a condição especial de pagamento selecionada?"), 3);
}

// No due date, no amount or a negative amount: refused with the same
// message, nothing written.
TEST_F(CondicaoEspecial, SemVencimentoOuValorNaoSalva) {
    abre([&](Form& f) {
        // An amount of 0, an amount of -100 and a missing date each meet the same refusal. The
        // edit accepts -100, so the refusal comes from Salvar.
        digita(f, "15/02/2027", "0");
        f.acSalvar->trigger();
        digita(f, "15/02/2027", "-100");
        EXPECT_EQ(valor(f)->value(), -100);
        f.acSalvar->trigger();
        vencimento(f)->clear();
        digita(f, "", "10");
        f.acSalvar->trigger();
    });
    EXPECT_TRUE(parcelas().isEmpty());
    EXPECT_EQ(textos().count("Não é possível salvar sem data de vencimento e valor!"), 3);
}

// Refusal 7 (a due date twice, on insert and on change) and refusal 8 (an
// instalment whose stored counterpart has payments): nothing changes, the
// refusal shows without the generic notice, and no transaction is left.
TEST_F(CondicaoEspecial, RecusasSeteEOito) {
    // Own rows with stored counterparts: 10/03 has 40 paid and 10/04 has nothing paid.
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{7, 1, 1201, date("2027-03-10"), 100.0}, {7, 1, 1201, date("2027-04-10"), 200.0}});
    db.rows("CONDESPOC", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR", "VALORPAGO"},
            {{1, 1201, date("2027-03-10"), 100.0, 40.0}, {1, 1201, date("2027-04-10"), 200, 0}});
    struct Caso {
        const char* nome;
        std::function<void(Form&)> passos;
        const char* recusa;
    };
    // Each case opens the dialog fresh on its first row, 10/03. Changing that row to 10/04 repeats
    // a due date, and deleting it meets its payment.
    const Caso casos[] = {
        {"inclusão com vencimento repetido",
         [](Form& f) {
             f.acNovo->trigger();
             digita(f, "10/04/2027", "1");
             f.acSalvar->trigger();
         },
         kRepetido},
        {"alteração para um vencimento existente",
         [](Form& f) {
             f.acAlterar->trigger();
             digita(f, "10/04/2027", "1");
             f.acSalvar->trigger();
         },
         kRepetido},
        {"exclusão de parcela com pagamento",
         [&](Form& f) {
             dialogos.answerButton("Sim");
             f.acExcluir->trigger();
         },
         kPendente},
    };
    const QStringList antes = parcelas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.clear();
        // false means nothing was written, and the rows match those read before.
        EXPECT_FALSE(abre(c.passos));
        EXPECT_EQ(parcelas(), antes);
        EXPECT_FALSE(dmDados->EmTransacao());
        const QStringList t = textos();
        ASSERT_FALSE(t.isEmpty());
        // The refusal is the last message, and no generic error notice is among them.
        EXPECT_EQ(t.last(), QString::fromUtf8(c.recusa));
        for (const QString& m : t)
            EXPECT_FALSE(m.contains("encontrou um erro")) << m.toStdString(); // no notice
    }
    // An instalment without payments goes.
    abre([&](Form& f) {
        // The last row, 10/04, has nothing paid, so "Sim" deletes it and one row is left.
        f.acUltima->trigger();
        dialogos.answerButton("Sim");
        f.acExcluir->trigger();
    });
    EXPECT_EQ(parcelas().size(), 1);
}

TEST_F(CondicaoEspecial, AlteracoesPendentesPerguntamAntesDeMover) {
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{7, 1, 1201, date("2027-03-10"), 100.0}, {7, 1, 1201, date("2027-04-10"), 200.0}});
    abre([&](Form& f) {
        f.acAlterar->trigger();
        digita(f, "10/03/2027", "150");
        // Moving with unsaved changes asks the save question. "Sim" saves 150 and then moves;
        // "Não" drops 999 and moves.
        dialogos.answerButton("Sim"); // save, then move
        f.acProxima->trigger();
        EXPECT_EQ(vencimento(f)->text(), "10/04/2027");
        f.acAlterar->trigger();
        digita(f, "10/04/2027", "999");
        dialogos.answerButton("Não"); // move without saving
        f.acPrimeira->trigger();
        EXPECT_EQ(valor(f)->value(), 150.0);
    });
    // Only the saved change reached the table; the question was asked on both moves.
    EXPECT_EQ(parcelas(), (QStringList{"2027-03-10 150 ", "2027-04-10 200 "}));
    EXPECT_EQ(textos().count("Foram feitas alterações na condição especial da ordem de compra. "
                             "Deseja salvar estas alterações?"),
              2);
}

TEST_F(CondicaoEspecial, SomenteLeituraNaoGravaNada) {
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{7, 1, 1201, date("2027-03-10"), 100.0}});
    abre(
        [&](Form& f) {
            // In read-only mode every writing action is disabled, the amount is read-only and the
            // calculator button is disabled.
            for (QAction* a : {f.acNovo, f.acAlterar, f.acSalvar, f.acExcluir})
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            EXPECT_TRUE(valor(f)->isReadOnly());
            // "Condição anterior" has a key of its own; Ctrl+A is "Alterar".
            EXPECT_EQ(f.acAlterar->shortcut(), QKeySequence("Ctrl+A"));
            EXPECT_EQ(f.acProxima->shortcut(), QKeySequence("Ctrl+P"));
            // Anterior has its own shortcut, not empty and not Ctrl+A.
            EXPECT_FALSE(f.acAnterior->shortcut().isEmpty());
            EXPECT_NE(f.acAnterior->shortcut(), f.acAlterar->shortcut());
            EXPECT_FALSE(f.findChild<QToolButton*>("btCalculadora")->isEnabled());
        },
        true);
    EXPECT_EQ(parcelas().size(), 1);
}

TEST_F(CondicaoEspecial, CalculadoraDevolveOValor) {
    abre([&](Form& f) {
        digita(f, "05/05/2027", "");
        // Queued before the click: the calculator gets the keys "120/4=" and closes with mrOk, and
        // its result of 30 becomes the amount.
        dialogos.answerModal([](QDialog& calc) {
            for (const char* k = "120/4="; *k; ++k)
                QTest::keyClick(&calc, *k);
            return int(kovrel::ui::mrOk);
        });
        f.findChild<QToolButton*>("btCalculadora")->click();
        EXPECT_EQ(valor(f)->value(), 30.0);
        // The calculator's caption is taken from the last dialog recorded.
        EXPECT_EQ(dialogos.shown().last().caption, "Calculadora FenkWin");
        f.acSalvar->trigger();
    });
    EXPECT_EQ(parcelas(), QStringList{"2027-05-05 30 "});
}

} // namespace

namespace {

// Inside a transaction of the caller the dialog ends nothing: the caller
// commits or rolls back.
TEST_F(CondicaoEspecial, TransacaoDoChamadorFicaComEle) {
    // The caller opens a transaction first; the dialog leaves it open, and the saved row is
    // visible inside it until the rollback removes it.
    dmDados->IniciaTransacao();
    abre([&](Form& f) {
        digita(f, "05/06/2027", "10");
        f.acSalvar->trigger();
    });
    EXPECT_TRUE(dmDados->EmTransacao());
    EXPECT_EQ(parcelas().size(), 1);
    dmDados->DesfazTransacao();
    EXPECT_TRUE(parcelas().isEmpty());
}

// Shown for real, as the editor's "..." shows it: every caption whole
// ("Número da Ordem de Compra: " beside the number) and every control in
// the dialog.
TEST_F(CondicaoEspecial, MostradaComCadaLegendaInteira) {
    using namespace kovrel::testing;
    // RealDialogs shows the real dialog instead of a scripted answer; ModalScript then works it by
    // object name.
    RealDialogs reais;
    ModalScript script;
    QStringList cortados, fora;
    QString numero;
    script.on(QStringLiteral("fCadastroCondicaoEspecialOrdemCompra"), [&](QWidget& d) {
        // Collects clipped captions, then any visible child whose rectangle reaches past the
        // dialog's edges.
        cortados = textosCortados(d);
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisibleTo(&d) && !d.rect().contains(QRect(w->mapTo(&d, QPoint()), w->size())))
                fora << w->objectName();
        numero = d.findChild<QLabel*>(QStringLiteral("lbNumero"))->text();
        guardaTela(d, QStringLiteral("condicao_especial"));
        // Clicking "Fechar" ends the real exec, so CadastraCondEspOrdem returns.
        clickButton(d, QStringLiteral("Fechar"));
    });
    bool alterou = false;
    CadastraCondEspOrdem(7, "1", "1201", false, alterou);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(numero, "1201");
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
    EXPECT_TRUE(fora.isEmpty()) << fora.join(u'|').toStdString();
}

} // namespace
