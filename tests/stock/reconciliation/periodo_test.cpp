// The reconciliation's period typed by hand: an impossible or erased date
// is refused on "Aplicar" and on a title click, with its own message and
// no crash notice, and every list keeps the period it had.
#include "stock/support/conciliacaoamao.h"
#include "ui/dateedit.h"

#include <QHeaderView>
#include <QLineEdit>

namespace {

using estoque_amao::ConciliacaoAMao;
using kovrel::testing::click;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

using PeriodoDaConciliacao = ConciliacaoAMao;

const QString kNotaDeFalha = QStringLiteral("encontrou um erro");

TEST_F(PeriodoDaConciliacao, DataRecusadaDeixaAsListasComoEstavam) {
    const struct {
        const char* edit;
        const char* digitado;
        const char* mensagem; // part of the refusal
        bool titulo;          // a title click instead of "Aplicar"
    } cases[] = {
        {"deLimInf", "31022026", "31/02/2026", false},
        {"deLimSup", "30132025", "30/13/2025", false},
        {"deLimInf", "31042026", "31/04/2026", true},
        {"deLimSup", "", "Data inválida.", false}, // erased
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.digitado);
        int entradas = -1, saidas = -1;
        naTela(10, "CH-1", 1, [&](TfConciliacao& t) {
            entradas = t.dbgEntradas->rowCount();
            saidas = t.dbgSaidas->rowCount();
            ASSERT_GT(entradas, 0);
            ASSERT_GT(saidas, 0);
            auto& data = *t.findChild<kovrel::ui::TDateEdit*>(QLatin1String(c.edit));
            click(*data.lineEdit());
            pressKey(Qt::Key_A, Qt::ControlModifier);
            pressKey(Qt::Key_Delete);
            pressKey(Qt::Key_Home);
            typeText(QLatin1String(c.digitado));
            roteiro.answer(QStringLiteral("Fechar"));
            if (c.titulo)
                click(*t.dbgEntradas->horizontalHeader()->viewport(),
                      QPoint(t.dbgEntradas->columnViewportPosition(0) + 5, 5));
            else
                click(*t.btAplicar);
            EXPECT_EQ(t.dbgEntradas->rowCount(), entradas);
            EXPECT_EQ(t.dbgSaidas->rowCount(), saidas);
            // The window's focus, which it takes back once the box is gone.
            EXPECT_EQ(t.focusWidget(), data.lineEdit());
            // The period set right again applies.
            data.setDate(QDate::currentDate());
            click(*t.btAplicar);
        });
        ASSERT_FALSE(roteiro.messages().isEmpty());
        for (const QString& m : roteiro.messages())
            EXPECT_FALSE(m.contains(kNotaDeFalha)) << m.toStdString();
        EXPECT_TRUE(roteiro.messages().last().contains(QString::fromUtf8(c.mensagem)))
            << roteiro.messages().last().toStdString();
    }
}

} // namespace
