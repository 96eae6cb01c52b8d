/*
 * Tests TfDesmembraProgramacaoCompra, which splits one requirement row (item row 7 or service row
 * 4) into parts. Each part's quantity is asked for through the TFDesmembramentoProgramacao prompt
 * that "Inserir" opens. The parts fill a grid, their sum shows in neqtdaderetirada, and the text
 * turns red when the sum passes the original quantity. Salvar replaces the row with its parts in
 * one transaction, but only when the sum is equal, or larger and confirmed. Most tests script the
 * prompt through answerModal; the last one types into real dialogs.
 */
#include "dialogosfixture.h"

#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"
#include "purchasing/requirements/dialogs/uDesmembramentoProgramacao.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "ui/numedit.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::clickMenuItem;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;
using kovrel::ui::mrCancel;
using kovrel::ui::mrNone;
using kovrel::ui::mrOk;

namespace {

class Desmembra : public DialogosFixture {
protected:
    // The next quantity prompt gets `q` and "Ok".
    void parte(double q) {
        // The answer must be queued before miInserir is triggered, since the prompt it opens takes
        // the next scripted answer.
        dialogos.answerModal([q](QDialog& d) {
            auto& p = dynamic_cast<TFDesmembramentoProgramacao&>(d);
            p.neqtdade->setValue(q);
            p.btOk->click();
            return mrNone;
        });
    }
    // Adds the parts through "&Inserir nova programação".
    void partes(TfDesmembraProgramacaoCompra& d, std::initializer_list<double> qs) {
        for (double q : qs) {
            parte(q);
            d.miInserir->trigger();
        }
    }
    // Parte is read for indices 1 to RowCount() - 1, which lists the parts in grid order.
    static QStringList grade(const TfDesmembraProgramacaoCompra& d) {
        QStringList t;
        for (int r = 1; r < d.RowCount(); ++r)
            t << d.Parte(r);
        return t;
    }
    // Red text is the grid's sign that the parts add up to more than the original.
    static bool vermelho(const TfDesmembraProgramacaoCompra& d) {
        return d.neqtdaderetirada->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }
};

TEST_F(Desmembra, TresPartesSomamAQuantidadeEUmaTransacaoTrocaALinhaPelasPartes) {
    struct Caso {
        const char* origem;
        qint64 codprog;
        double total;
        bool servico;
    };
    // Item row 7 has a total of 30; service row 4 has a total of 8.
    for (const Caso c : {Caso{"ESTOQUE", 7, 30, false}, Caso{"SERVICO", 4, 8, true}}) {
        SCOPED_TRACE(c.origem);
        TfDesmembraProgramacaoCompra d;
        d.CarregaDesmembramento(c.codprog, c.origem, "X", "Y", c.total);
        // For 30 the parts are 15, 7.5 and 7.5; for 8 they are 4, 2 and 2. The sum equals the
        // total, so no question is asked and the text is not red.
        const double a = c.total / 2, b = c.total / 4;
        partes(d, {a, b, c.total - a - b});
        EXPECT_EQ(grade(d).size(), 3);
        EXPECT_DOUBLE_EQ(d.neqtdaderetirada->value(), c.total);
        EXPECT_FALSE(vermelho(d));
        d.btSalvar->click();
        EXPECT_EQ(d.result(), mrOk);
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(" | ").toStdString();
        // Only the parts remaining as rows shows that the original row was replaced.
        EXPECT_EQ(quantidades(c.servico), (QList<double>{a, b, c.total - a - b}));
        EXPECT_FALSE(dmDados->EmTransacao());
    }
    // Each part keeps the row's data.
    const auto partesItem =
        db.select("select CODFAMILIA, DATA, EVENTOGERADOR, TIPODOC, DESCEVENTO, PRAZO, LIBERADO, "
                  "DATAGERACAOOC, OBS, DATALIBERACAO is not null from PROGRAMACAOCOMPRAS");
    ASSERT_EQ(partesItem.size(), 3);
    for (const QVariantList& l : partesItem)
        EXPECT_EQ(
            l, (QVariantList{10, "2024-03-01 00:00:00", 5001, "P", "Pedido do cliente",
                             "2024-04-15 00:00:00", "Sim", "2024-03-10 00:00:00", "Urgente", 1}));
    // The service parts keep stage 1 and event 7001.
    EXPECT_EQ(db.count("PROGCOMPRASSERVICO", "CODETAPA = 1 and EVENTOGERADOR = 7001"), 3);
}

TEST_F(Desmembra, UmaParteQueFalhaDeixaALinhaInteira) {
    // The third part is refused by the database.
    db.exec("CREATE TRIGGER recusa BEFORE INSERT ON PROGRAMACAOCOMPRAS WHEN NEW.QTDADE = 13 "
            "BEGIN SELECT RAISE(ABORT, 'parte recusada'); END;");
    TfDesmembraProgramacaoCompra d;
    d.CarregaDesmembramento(7, "ESTOQUE", "CH-1", "Chapa 1 mm", 30);
    partes(d, {10, 7, 13});
    d.btSalvar->click();
    EXPECT_NE(d.result(), mrOk);
    // The database's error text reaches the user in a message.
    EXPECT_TRUE(mensagens().join(" ").contains("parte recusada"));
    EXPECT_EQ(quantidades(), QList<double>{30});
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 1);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// Equal sums save silently. Larger sums ask and save only on "Sim". Smaller sums are refused. No
// parts gives two messages.
TEST_F(Desmembra, SalvarSoComSomaIgualOuMaiorConfirmada) {
    struct Caso {
        const char* nome;
        QList<double> partes;
        const char* resposta; // to the question about a larger sum; null: none expected
        bool salva;
        QStringList textos;
    };
    const QString maior =
        QStringLiteral("Deseja salvar com quantidade a desmembrada maior que a original ?");
    const QString menor = QStringLiteral("Impossível desmembrar quantidade inferior à original");
    const QString nada = QStringLiteral("Não existem quantidades a desmembrar.");
    const QList<Caso> casos{
        {"igual", {20, 10}, nullptr, true, {}},
        {"maior, Sim", {20, 15}, "Sim", true, {maior}},
        {"maior, Não", {20, 15}, "Não", false, {maior}},
        {"menor", {20, 5}, nullptr, false, {menor}},
        {"nenhuma", {}, nullptr, false, {nada, menor}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.clear();
        // Removes the parts left by a previous case that saved.
        db.exec("delete from PROGRAMACAOCOMPRAS where CODPROG <> 7");
        TfDesmembraProgramacaoCompra d;
        d.CarregaDesmembramento(7, "ESTOQUE", "CH-1", "Chapa 1 mm", 30);
        for (double q : c.partes) {
            parte(q);
            d.miInserir->trigger();
        }
        // The red colour is expected exactly when the sum passes 30.
        EXPECT_EQ(vermelho(d), d.SomaDesmembramento() > 30);
        if (c.resposta)
            dialogos.answerButton(QString::fromUtf8(c.resposta));
        d.btSalvar->click();
        EXPECT_EQ(mensagens(), c.textos);
        if (c.resposta) {
            EXPECT_EQ(titulos().value(0), "FENKWin - Confirmação de salvamento.");
        }
        EXPECT_EQ(d.result() == mrOk, c.salva);
        // A saved split has removed row 7; a refused one leaves it.
        EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS", "CODPROG = 7"), c.salva ? 0 : 1);
        if (!c.salva)
            continue;
        double soma = 0;
        for (double q : quantidades())
            soma += q;
        EXPECT_DOUBLE_EQ(soma, d.SomaDesmembramento());
        // Puts row 7 back for the next case after a save deleted it.
        db.exec("insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, QTDADE) "
                "values (7, 1, 10, 'CH-1', 30)");
    }
}

TEST_F(Desmembra, ExcluirRegistroLevaAUltimaParteParaALinhaEApagaAPrimeiraSoEsvaziando) {
    TfDesmembraProgramacaoCompra d;
    d.CarregaDesmembramento(7, "ESTOQUE", "CH-1", "Chapa 1 mm", 30);
    // Called to update the enabled state of miExcluir before it is checked.
    d.popDesmembramentoPopup();
    EXPECT_FALSE(d.miExcluir->isEnabled()); // no part yet
    partes(d, {5, 6, 7, 8});
    EXPECT_EQ(grade(d), (QStringList{"5", "6", "7", "8"}));
    d.popDesmembramentoPopup();
    EXPECT_TRUE(d.miExcluir->isEnabled());

    // Deleting the part 6 moves the last part, 8, into its place. The sum goes from 26 to 20.
    d.sgQuantidade->setCurrentCell(1, 1); // row 2 of the grid
    d.miExcluir->trigger();
    EXPECT_EQ(grade(d), (QStringList{"5", "8", "7"}));
    EXPECT_DOUBLE_EQ(d.neqtdaderetirada->value(), 20);

    // The first part row is only emptied: nothing is left to split.
    d.sgQuantidade->setCurrentCell(0, 1);
    d.miExcluir->trigger();
    EXPECT_EQ(grade(d), (QStringList{"", "8", "7"}));
    EXPECT_DOUBLE_EQ(d.neqtdaderetirada->value(), 0);
    d.popDesmembramentoPopup();
    EXPECT_FALSE(d.miExcluir->isEnabled());
    d.btSalvar->click();
    EXPECT_EQ(mensagens().value(0), "Não existem quantidades a desmembrar.");
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS", "CODPROG = 7"), 1);
}

// Neither a cancelled prompt nor an OK with 0 adds a part. Only the 12 counts.
TEST_F(Desmembra, PerguntaFechadaSemOkOuComZeroNaoAcrescentaParte) {
    TfDesmembraProgramacaoCompra d;
    d.CarregaDesmembramento(7, "ESTOQUE", "CH-1", "Chapa 1 mm", 30);
    partes(d, {12});
    // The prompt is closed with mrCancel instead of OK.
    dialogos.answerModal(mrCancel);
    d.miInserir->trigger();
    partes(d, {0});
    EXPECT_EQ(grade(d), QStringList{"12"});
    EXPECT_DOUBLE_EQ(d.neqtdaderetirada->value(), 12);
}

// By hand: each part through the grid's menu and the quantity prompt, both
// entered for real; a minus typed first goes as the number is typed on.
TEST_F(Desmembra, PartesDigitadasNaPerguntaComSinalDeMenosViramPositivasESalvam) {
    TfDesmembraProgramacaoCompra d;
    d.CarregaDesmembramento(7, "ESTOQUE", "CH-1", "Chapa 1 mm", 30);
    // Real dialogs are shown, and ModalScript acts inside each modal that it finds by object name.
    kovrel::testing::RealDialogs reais;
    ModalScript script;
    QStringList digitados;
    // Inside the split dialog, the test right-clicks the grid and picks the menu item twice. Each
    // pick opens one prompt, handled below, and then Salvar is clicked.
    script.on(QStringLiteral("fDesmembraProgramacaoCompra"), [&](QWidget&) {
        for (int i = 0; i < 2; ++i) {
            click(*d.sgQuantidade->viewport(), QPoint(40, 10), Qt::RightButton);
            clickMenuItem(*d.popDesmembramento, QStringLiteral("Inserir nova programação"));
        }
        EXPECT_EQ(grade(d), (QStringList{"10", "20"}));
        clickButton(d, QStringLiteral("Salvar"));
    });
    // One prompt handler per text, queued in the order the prompts open.
    for (const char* texto : {"-10", "20"})
        script.on(QStringLiteral("FDesmembramentoProgramacao"), [&, texto](QWidget& pergunta) {
            // Selects the prompt's "0,00" so that the typing replaces it.
            pressKey(Qt::Key_A, Qt::ControlModifier); // over the edit's "0,00"
            typeText(QString::fromLatin1(texto));
            // The text is read before OK. The typed "-10" is expected to read "10".
            digitados << static_cast<TFDesmembramentoProgramacao&>(pergunta).neqtdade->text();
            clickButton(pergunta, QStringLiteral("Ok"));
        });
    EXPECT_EQ(d.exec(), mrOk);
    // No handler is left unused and no unscripted modal appeared.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    EXPECT_EQ(digitados, (QStringList{"10", "20"}));
    EXPECT_EQ(quantidades(), (QList<double>{10, 20}));
}

} // namespace
