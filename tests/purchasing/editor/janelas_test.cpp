// The purchase-order editor left by hand over unsaved changes: "Novo" and
// the title bar's close, each question answered in its real box and the
// database read after.
#include "editoramao.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>

using kovrel::testing::click;

namespace {

const QString kSalvar = QStringLiteral("Deseja salvar as alterações?");

class JanelasOC : public EditorAMao {
protected:
    // "&Alterar" on order 100 and a reserve typed on the "Adicional" page.
    static void AlteraReserva(TfOrdemCompra& t, const QString& texto) {
        click(*t.ui().sbAlterar);
        QLineEdit* e = t.ui().edReserva1;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    QVariant Reserva() { return db.scalar("select RESERVA1 from OC where CODOC = 100"); }
    // The close box of the title bar, as the window manager sends it.
    static void FechaPelaBarra(QWidget& janela) {
        QCloseEvent fecha;
        QCoreApplication::sendEvent(janela.windowHandle(), &fecha);
    }
    int Perguntas() const { return int(roteiro.messages().count(kSalvar)); }
};

// "Novo" over a changed order asks once; "Sim" stores the change and starts
// a new order, "Não" drops it and starts one, "Cancelar" keeps the order
// and its change under edit.
TEST_F(JanelasOC, NovoComAlteracoesPerguntaUmaVez) {
    const struct {
        const char* resposta;
        bool gravada;
        const char* modo;
    } casos[] = {{"Sim", true, "I"}, {"Não", false, "I"}, {"Cancelar", false, "A"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        db.exec("update OC set RESERVA1 = null where CODOC = 100");
        const int antes = Perguntas();
        Abre([&](TfOrdemCompra& t) {
            AlteraReserva(t, QStringLiteral("Lote 7"));
            roteiro.answer(QString::fromUtf8(c.resposta));
            if (c.gravada)
                roteiro.answer(QStringLiteral("Fechar")); // the save's success
            click(*t.ui().sbNovo);
            EXPECT_EQ(Perguntas() - antes, 1) << roteiro.messages().join(" | ").toStdString();
            EXPECT_EQ(t.Modo, QString::fromLatin1(c.modo));
            EXPECT_EQ(Reserva().toString(), c.gravada ? QStringLiteral("Lote 7") : QString());
            if (QString::fromLatin1(c.modo) == QLatin1String("A")) {
                EXPECT_EQ(t.ui().edReserva1->text(), QStringLiteral("Lote 7"));
                EXPECT_EQ(Bloqueios(), 1);
                roteiro.answer(QStringLiteral("Não")); // closed without saving
            } else {
                EXPECT_TRUE(t.ui().edReserva1->text().isEmpty());
                EXPECT_EQ(Bloqueios(), 0);
            }
        });
        EXPECT_EQ(Bloqueios(), 0);
    }
}

// The title bar's close over a changed order asks as "&Fechar" does:
// "Sim" stores and closes, "Não" closes with nothing written, "Cancelar"
// keeps the editor open with its change and its lock.
TEST_F(JanelasOC, FecharPelaBarraComAlteracoes) {
    const struct {
        const char* resposta;
        bool gravada;
        bool aberto;
    } casos[] = {{"Sim", true, false}, {"Não", false, false}, {"Cancelar", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        db.exec("update OC set RESERVA1 = null where CODOC = 100");
        const int antes = Perguntas();
        Abre([&](TfOrdemCompra& t) {
            AlteraReserva(t, QStringLiteral("Lote 8"));
            roteiro.answer(QString::fromUtf8(c.resposta));
            if (c.gravada)
                roteiro.answer(QStringLiteral("Fechar")); // the save's success
            FechaPelaBarra(t);
            EXPECT_EQ(Perguntas() - antes, 1);
            EXPECT_EQ(t.isVisible(), c.aberto);
            EXPECT_EQ(Reserva().toString(), c.gravada ? QStringLiteral("Lote 8") : QString());
            if (c.aberto) {
                EXPECT_EQ(t.ui().edReserva1->text(), QStringLiteral("Lote 8"));
                EXPECT_EQ(Bloqueios(), 1);
                roteiro.answer(QStringLiteral("Não")); // closed without saving
            }
        });
        EXPECT_EQ(Bloqueios(), 0);
    }
}

} // namespace
