// The reconciliation screen worked by hand inside its own modal exec(), as
// purchasing shows it: the entries print's preview and the movement chart
// open beside it, take clicks and close, and the screen closes after.
#include "report/preview/previewwindow.h"
#include "reportdesigner/designer/registro.h"
#include "stock/chart/uGrafMovStq.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "support/previewcatcher.h"
#include "support/textosnapagina.h"
#include "support/userinput.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/unitregistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <utility>

using namespace kovrel::testing;
using kovrel::report::PreviewWindow;

namespace {

class JanelasDaTela : public EstoqueFixture {
protected:
    JanelasDaTela() {
        // The fixed-style prints end in the report designer, as at load.
        RegistraUnitRelat(unidades);
        unidades.startUp();
        tela = std::make_unique<TfConciliacao>();
        tela->RecebeItem(10, QStringLiteral("CH-1"), QStringLiteral("CH-1  -  Chapa 1 mm"), 1);
    }
    ~JanelasDaTela() override {
        tela.reset();
        unidades.shutDown();
    }

    // A right click on the entries list and a click on its menu's entry.
    void menuDasEntradas(const QString& entrada) {
        click(*tela->dbgEntradas->viewport(), QPoint(30, 30), Qt::RightButton);
        if (!tela->popEntradas->isVisible()) {
            ADD_FAILURE() << "the entries' menu did not open";
            return;
        }
        clickMenuItem(*tela->popEntradas, entrada);
    }

    static bool temTexto(const kovrel::report::Document& documento, const QString& texto) {
        for (const auto& pagina : documento.pages)
            for (const auto& item : pagina.items)
                if (const auto* t = std::get_if<kovrel::report::TextItem>(&item))
                    if (t->text.contains(texto))
                        return true;
        return false;
    }
    kovrel::ui::UnitRegistry unidades;
    std::unique_ptr<TfConciliacao> tela;
};

TEST_F(JanelasDaTela, ImpressaoDasEntradasAbreUmaPrevisaoQueRecebeCliquesEFecha) {
    bool segunda = false;
    ModalScript script;
    script.on(QStringLiteral("fConciliacao"), [&](QWidget&) {
        menuDasEntradas(QStringLiteral("Imprimir Entradas no Estoque")); // until it closes
        EXPECT_EQ(visiblePreviews(), 0);
        clickButton(*tela, QStringLiteral("Fechar"));
    });
    script.on(QStringLiteral("QRStandardPreview"), [&](QWidget& janela) {
        auto& preview = static_cast<PreviewWindow&>(janela);
        if (!takesInput(preview)) {
            ADD_FAILURE() << "the screen blocks the print's preview";
            preview.close();
            return;
        }
        EXPECT_TRUE(temTexto(preview.document(), QStringLiteral("Entradas item CH-1")));
        clickButton(preview, QStringLiteral("Página inteira"));
        EXPECT_EQ(preview.zoomMode(), PreviewWindow::ZoomMode::WholePage);
        // The screen takes clicks beside the preview; the same print again
        // brings this preview forward.
        menuDasEntradas(QStringLiteral("Imprimir Entradas no Estoque"));
        EXPECT_EQ(visiblePreviews(), 1);
        // The first print's forms, which its preview prints from, live on.
        auto& forms = kovrel::ui::Application::instance().forms();
        EXPECT_NE(forms.find(QStringLiteral("foQR")), nullptr);
        EXPECT_NE(forms.find(QStringLiteral("foCfgRelat")), nullptr);
        closePreviewByHand(preview);
    });
    closeAFurtherPreview(script, segunda);
    tela->exec();
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
}

TEST_F(JanelasDaTela, GraficoAbertoPelaTelaRecebeCliquesEFecha) {
    QPointer<QWidget> grafico;
    ModalScript script;
    script.on(QStringLiteral("fConciliacao"),
              [&](QWidget&) { menuDasEntradas(QStringLiteral("Gráfico")); });
    script.on(QStringLiteral("fGrafMovStq"), [&](QWidget& janela) {
        grafico = &janela;
        auto& g = static_cast<TfGrafMovStq&>(janela);
        if (!takesInput(g)) {
            ADD_FAILURE() << "the screen blocks the chart";
            g.close();
        } else {
            click(*g.checkValores);
            EXPECT_TRUE(g.checkValores->isChecked());
            // A period typed by hand and "Executar": a bar per month.
            for (auto [data, texto] :
                 {std::pair{g.deLimInf, "01032013"}, std::pair{g.deLimSup, "31052013"}}) {
                click(*data->lineEdit());
                pressKey(Qt::Key_Home);
                typeText(QString::fromLatin1(texto));
            }
            clickButton(g, QStringLiteral("Executar"));
            EXPECT_EQ(g.RotulosDaPagina(), (QStringList{"3/2013", "4/2013", "5/2013"}));
            // The chart deletes itself once closed.
            const QPointer<QWidget> vivo(&g);
            clickButton(g, QStringLiteral("Fechar"));
            if (vivo && vivo->isVisible()) {
                ADD_FAILURE() << "the chart did not close";
                vivo->close();
            }
        }
        // The chart is done with; the screen closes by hand too.
        clickButton(*tela, QStringLiteral("Fechar"));
    });
    tela->exec();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    EXPECT_TRUE(waitFor([&] { return grafico.isNull(); })) << "the chart frees itself on close";
    EXPECT_FALSE(tela->isVisible());
}

// Each of the screen's fixed-style prints with rows on the fixture (the
// item is bought, not made): no text meets another and the footer's
// generic text is on every page.
TEST_F(JanelasDaTela, ImpressoesSemTextoSobreOutroComTextoGenerico) {
    tela->show();
    tela->deLimInf->setDate(QDate(2000, 1, 1));
    tela->deLimSup->setDate(QDate(2099, 12, 31));
    const struct {
        const char* nome;
        void (TfConciliacao::*imprime)();
    } casos[] = {{"pendências", &TfConciliacao::Imprimir3Click},
                 {"entradas", &TfConciliacao::Imprimir1Click},
                 {"saídas", &TfConciliacao::Imprimir2Click},
                 {"compras", &TfConciliacao::Imprimir4Click}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PreviewCatcher visualizacao;
        ((*tela).*c.imprime)();
        ASSERT_TRUE(waitFor([&] { return visualizacao.previews() > 0; }));
        const kovrel::report::Document& doc = visualizacao.document();
        EXPECT_GT(doc.pageCount(), 0);
        EXPECT_EQ(textosSobrepostos(doc), QStringList());
        EXPECT_EQ(textosDasPaginas(doc).count(QStringLiteral("FENKWin - Gestão Empresarial")),
                  doc.pageCount());
    }
}

} // namespace
