// The reconciliation as it opens, maximised, on the desktops users have:
// no wider than the screen, every summary caption whole and beside (never
// under) its value, and the right-hand lists in view.
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "support/textocabe.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>

using namespace kovrel::testing;

namespace {

// One desktop and one item per case: the item's code and family, the comprado value passed to
// RecebeItem, and the object name of the right-hand group box expected for that kind of item.
struct Caso {
    QSize desktop;
    const char* codigo;
    int familia;
    int comprado;
    const char* painel; // the right-hand list of the item's kind
};

// Lets gtest print a case as width x height and code in failure messages, instead of raw bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.desktop.width() << 'x' << c.desktop.height() << ' ' << c.codigo;
}

class TelaConciliacaoNoDesktop : public EstoqueFixture, public ::testing::WithParamInterface<Caso> {
protected:
    kovrel::ui::ScriptedDialogs dialogos;
};

// The summary's captions and the boxes they name.
const std::pair<const char*, const char*> kResumo[] = {
    {"lQtdade", "eQtdade"},
    {"lFaltante", "eFaltante"},
    {"lEmpenho", "eEmpenho"},
    {"lDisponivel", "eDisponivel"},
    {"lIndisponivel", "eIndisponivel"},
    {"lCompras", "eCompras"},
    {"lProducao", "eProducao"},
    {"lQtdadeMinEstoque", "eQtdadeMinEstoque"},
    {"lProgCompras", "eProgCompras"},
};

TEST_P(TelaConciliacaoNoDesktop, CabeComResumoInteiroEPaineisDaDireitaAVista) {
    const Caso c = GetParam();
    TfConciliacao tela;
    tela.RecebeItem(c.familia, QString::fromLatin1(c.codigo),
                    QString::fromLatin1(c.codigo) + QStringLiteral("  -  item"), c.comprado);
    // The minimum size hint is checked before the window is shown: its width must fit the desktop
    // and its height the maximised area.
    EXPECT_LE(tela.minimumSizeHint().width(), c.desktop.width());
    EXPECT_LE(tela.minimumSizeHint().height(), areaMaximizada(c.desktop).height());

    // Once shown maximised, the window must take exactly the maximised area. textosCortados lists
    // every text that does not fit, and the list is joined with | in the failure.
    mostraMaximizada(tela, c.desktop);
    EXPECT_EQ(tela.size(), areaMaximizada(c.desktop));
    const QStringList cortados = textosCortados(tela);
    EXPECT_TRUE(cortados.isEmpty())
        << cortados.join(u'|').toStdString() << " at " << c.desktop.width();

    const QRect janela = tela.rect();
    // Each caption and its box must both exist, but a box hidden for this item is skipped.
    for (const auto& [legenda, caixa] : kResumo) {
        const auto* l = tela.findChild<QLabel*>(QString::fromLatin1(legenda));
        const auto* e = tela.findChild<kovrel::ui::TNumEdit*>(QString::fromLatin1(caixa));
        ASSERT_TRUE(l && e) << legenda;
        if (!e->isVisible())
            continue;
        // Both rectangles are mapped to the window's coordinates, so a caption and a box with
        // different parents can be compared. An overlap means the caption has landed on its value.
        // The box must also lie inside the window and be wide enough for 99.999,99 in its own
        // font.
        const QRect rl(l->mapTo(&tela, QPoint()), l->size());
        const QRect re(e->mapTo(&tela, QPoint()), e->size());
        EXPECT_FALSE(rl.intersects(re)) << legenda << " lies over its value";
        EXPECT_TRUE(janela.contains(re)) << caixa << " out of the window";
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("99.999,99")))
            << caixa;
    }
    // The item's own panel, gbCompras for CH-1 or gbProducao for CJ-1, must be visible, lie wholly
    // in the window and take at least a third of its width.
    const auto* painel = tela.findChild<QGroupBox*>(QString::fromLatin1(c.painel));
    ASSERT_TRUE(painel && painel->isVisible());
    const QRect rp(painel->mapTo(&tela, QPoint()), painel->size());
    EXPECT_TRUE(janela.contains(rp)) << c.painel << " cut off";
    EXPECT_GE(rp.width(), janela.width() / 3);
    // Saves the screen under a name built from the code and the desktop width, such as
    // conciliacao_CH-1_ followed by the width.
    guardaTela(tela, QStringLiteral("conciliacao_%1_%2")
                         .arg(QString::fromLatin1(c.codigo))
                         .arg(c.desktop.width()));
}

// Both items are run on both desktop sizes, four cases in all.
INSTANTIATE_TEST_SUITE_P(Desktops, TelaConciliacaoNoDesktop,
                         ::testing::Values(Caso{kDesktopPequeno, "CH-1", 10, 1, "gbCompras"},
                                           Caso{kDesktopPequeno, "CJ-1", 70, 0, "gbProducao"},
                                           Caso{kDesktopMedio, "CH-1", 10, 1, "gbCompras"},
                                           Caso{kDesktopMedio, "CJ-1", 70, 0, "gbProducao"}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             // e.g. 1366x768_CH1: stable names for ctest
                             std::string nome = std::to_string(info.param.desktop.width()) + "x" +
                                                std::to_string(info.param.desktop.height()) + "_";
                             // Only alphanumeric characters of the code are kept, since gtest
                             // names allow no hyphen: CH-1 gives CH1.
                             for (const char* c = info.param.codigo; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     nome += *c;
                             return nome;
                         });

} // namespace
