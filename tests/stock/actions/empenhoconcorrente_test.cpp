// The commitment dialogs on a database file that a second session changes
// under them, and the quantity dialog's empty quantity; driven by hand:
// a click and the popup on the pendency's row, keys in the dialogs, the
// real message boxes.
#include "stock/support/conciliacaoamao.h"

namespace {

using EmpenhoConcorrente = estoque_amao::ConciliacaoAMao;
using kovrel::testing::click;
using kovrel::testing::pressKey;

const QString kAlterado = QStringLiteral("foi alterado por outro usuário");

TEST_F(EmpenhoConcorrente, AStaleChangeIsRefusedAndTheDialogStaysOpen) {
    bool ficouAberto = false;
    naTela(10, "CH-1", 1, [&](TfConciliacao& t) {
        ASSERT_EQ(naLista(t, 500, "EMPENHO"), u"6,00");
        // Meanwhile the other session lowers it to 2 (4 stock units).
        outraSessao("CH-1", 10, 500, "P", 2, 8);
        roteiro.on([&](QWidget& d) {
            roteiro.answer(QStringLiteral("Fechar")); // the error notice
            roteiro.answer(QStringLiteral("Fechar")); // the refusal
            novoEmpenho(d, QStringLiteral("4"));
            ficouAberto = d.isVisible();
            click(*d.findChild<QPushButton*>(QStringLiteral("btCancelar")));
        });
        naPendencia(t, 500, t.AlterarQuantidadeEmpenhada1);
        // Refreshed after the dialog: what the database holds.
        EXPECT_EQ(naLista(t, 500, "EMPENHO"), u"2,00");
    });
    EXPECT_TRUE(ficouAberto);
    ASSERT_FALSE(roteiro.messages().isEmpty());
    EXPECT_TRUE(roteiro.messages().last().contains(kAlterado))
        << roteiro.messages().last().toStdString();
    EXPECT_DOUBLE_EQ(empenho("CH-1", 500), 4);

    // Read afresh, the same change goes through: 4 becomes 1 (2 units).
    naTela(10, "CH-1", 1, [&](TfConciliacao& t) {
        roteiro.on([&](QWidget& d) { novoEmpenho(d, QStringLiteral("1")); });
        naPendencia(t, 500, t.AlterarQuantidadeEmpenhada1);
        EXPECT_EQ(naLista(t, 500, "EMPENHO"), u"1,00");
    });
    EXPECT_DOUBLE_EQ(empenho("CH-1", 500), 2);
}

TEST_F(EmpenhoConcorrente, TheProductionOrderDialogClosesAfterARefusal) {
    bool fechou = false;
    naTela(70, "CJ-1", 0, [&](TfConciliacao& t) {
        ASSERT_EQ(naLista(t, 703, "EMPENHO"), u"5,00");
        outraSessao("CJ-1", 70, 703, "OF", 3, 2);
        roteiro.on([&](QWidget& d) {
            EXPECT_EQ(d.objectName(), u"fAltEmpenhoItemOF");
            roteiro.answer(QStringLiteral("Fechar"));
            roteiro.answer(QStringLiteral("Fechar"));
            novoEmpenho(d, QStringLiteral("4"));
            fechou = !d.isVisible();
            if (!fechou)
                click(*d.findChild<QPushButton*>(QStringLiteral("btCancelar")));
        });
        naPendencia(t, 703, t.AlterarQuantidadeEmpenhada1);
        EXPECT_EQ(naLista(t, 703, "EMPENHO"), u"3,00");
    });
    EXPECT_TRUE(fechou);
    ASSERT_FALSE(roteiro.messages().isEmpty());
    EXPECT_TRUE(roteiro.messages().last().contains(kAlterado))
        << roteiro.messages().last().toStdString();
    EXPECT_DOUBLE_EQ(empenho("CJ-1", 703), 3);
}

TEST_F(EmpenhoConcorrente, AnEmptiedQuantityAsksForOne) {
    QString faltante;
    naTela(10, "CH-1", 1, [&](TfConciliacao& t) {
        roteiro.on([&](QWidget& d) {
            // The maximum comes selected: Delete empties the edit.
            pressKey(Qt::Key_Delete);
            roteiro.answer(QStringLiteral("Fechar"));
            click(*d.findChild<QPushButton*>(QStringLiteral("btOk")));
            EXPECT_TRUE(d.isVisible());
            click(*d.findChild<QPushButton*>(QStringLiteral("btCancela")));
        });
        naPendencia(t, 700, t.miDestinarMat);
        faltante = naLista(t, 700, "QTDADEFALTANTE");
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Informe uma quantidade.")});
    EXPECT_EQ(faltante, u"4,00"); // nothing destined
}

} // namespace
