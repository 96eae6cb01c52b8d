// Dates typed wrong in the purchase-order editor, as a user types them:
// each is refused with its own plain message (never the notice of a
// program fault), nothing is written, and the same place then takes a
// right date that the save stores.
#include "editoramao.h"

#include "ui/dateedit.h"

#include <QLineEdit>
#include <QTest>

using kovrel::testing::click;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

namespace {

class RecusasOC : public EditorAMao {
protected:
    // The boxes shown since `desde`.
    QStringList Caixas(int desde) const { return roteiro.messages().mid(desde); }
    static QString Invalida(const char* texto) {
        return QStringLiteral("'%1' não é uma data válida.").arg(QString::fromLatin1(texto));
    }
    // The window manager gives the editor back its activation when a box
    // closes; the offscreen platform leaves that to the program.
    static void Reativa(QWidget& janela) {
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    const QString sucesso =
        QStringLiteral("Operação realizada com sucesso! Ordem de compra confirmada.");
};

// A delivery date of a line that is no date: its message once, the cell
// keeps the text for mending, and the mended date is stored.
TEST_F(RecusasOC, PrazoDaLinhaQueNaoEDataRecusadoComSuaMensagem) {
    Abre([&](TfOrdemCompra& t) {
        click(*t.ui().sbAlterar);
        celula(t, QStringLiteral("CH-5MM"), "PRAZOENTREGA");
        const int antes = int(roteiro.messages().size());
        roteiro.answer(QStringLiteral("OK"));
        digita(QStringLiteral("99999999"));
        EXPECT_EQ(Caixas(antes), QStringList{Invalida("99/99/9999")});
        // Still in the cell: the digits are typed over from its start.
        Reativa(t);
        pressKey(Qt::Key_Home);
        digita(QStringLiteral("20012030"));
        EXPECT_EQ(mostrado(t, QStringLiteral("CH-5MM"), "PRAZOENTREGA"),
                  QStringLiteral("20/01/2030"));
        roteiro.answer(QStringLiteral("Fechar"));
        click(*t.ui().sb_salvar);
        EXPECT_FALSE(t.ui().sb_salvar->isEnabled());
        EXPECT_EQ(Caixas(antes), (QStringList{Invalida("99/99/9999"), sucesso}));
    });
    EXPECT_EQ(db.select("select date(PRAZOENTREGA) from ITENSOC where CODOC = 100"),
              (QList<QVariantList>{{QStringLiteral("2030-01-20")}}));
}

// A header date that is no date is left alone while typed ("a text that
// is no date does nothing"); "Salvar" refuses it with its own message,
// writes nothing and brings the focus back to it; the date typed right is
// stored.
TEST_F(RecusasOC, DataDoCabecalhoQueNaoEDataRecusadaAoSalvar) {
    const auto antes = db.select("select * from OC where CODOC = 100");
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        click(*u.sbAlterar);
        QLineEdit* compra = u.deCompra->lineEdit();
        compra->setFocus();
        compra->setCursorPosition(0);
        typeText(QStringLiteral("31022027"));
        pressKey(Qt::Key_Tab);
        EXPECT_TRUE(roteiro.messages().isEmpty());

        roteiro.answer(QStringLiteral("OK"));
        click(*u.sb_salvar);
        EXPECT_TRUE(u.sb_salvar->isEnabled());
        EXPECT_EQ(roteiro.messages(), QStringList{Invalida("31/02/2027")});
        EXPECT_EQ(db.select("select * from OC where CODOC = 100"), antes);

        Reativa(t);
        EXPECT_EQ(QApplication::focusWidget(), compra);
        compra->setCursorPosition(0);
        typeText(QStringLiteral("28022027"));
        roteiro.answer(QStringLiteral("Fechar"));
        click(*u.sb_salvar);
        EXPECT_FALSE(u.sb_salvar->isEnabled());
    });
    EXPECT_EQ(roteiro.messages().size(), 2);
    EXPECT_EQ(db.scalar("select date(DATACOMPRA) from OC where CODOC = 100"),
              QStringLiteral("2027-02-28"));
}

} // namespace
