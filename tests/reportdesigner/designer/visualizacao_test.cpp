// The designer worked by hand: entered through its own modal exec(), its
// "Visualizar" opens the preview beside it, the preview takes clicks
// (paging, closing), a second "Visualizar" brings the open preview
// forward, and "<< Voltar" leaves the designer.
#include "designerfixture.h"

#include "query/wizard/assistenteconsulta.h"
#include "report/preview/previewwindow.h"
#include "reportdesigner/template/QReport.h"
#include "support/previewcatcher.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "ui/application.h"

#include <QDateTime>
#include <QPointer>

using namespace kovrel::testing;
using kovrel::report::PreviewWindow;

namespace {

using VisualizacaoDoDesigner = DesignerFixture;

TEST_F(VisualizacaoDoDesigner, PrevisaoPaginadaEFechadaAMaoEODesignerFechaDepois) {
    // Enough invoices for a few pages.
    QList<QVariantList> notas;
    for (int n = 100; n < 220; ++n)
        notas << QVariantList{
            1, n, 1 + n % 3, QDateTime(QDate(2024, 3, 1 + n % 28), QTime()), 10.0 + n, QString()};
    db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR", "OBSERVACAO"},
            notas);
    gradeDaConsulta();

    RealDialogs reais;
    int paginas = 0;
    int paginaDepoisDoClique = 0;
    bool segunda = false;
    ModalScript script;
    script.on(QStringLiteral("foCfgRelat"), [&](QWidget& designer) {
        clickButton(designer, QStringLiteral("Visualizar")); // returns when the preview closes
        EXPECT_EQ(visiblePreviews(), 0);
        clickButton(designer, QStringLiteral("<< Voltar"));
    });
    script.on(QStringLiteral("QRStandardPreview"), [&](QWidget& janela) {
        auto& preview = static_cast<PreviewWindow&>(janela);
        if (!takesInput(preview)) {
            ADD_FAILURE() << "the designer blocks its preview";
            preview.close();
            return;
        }
        paginas = preview.pageCount();
        clickButton(preview, QStringLiteral(">"));
        paginaDepoisDoClique = preview.currentPage();
        // The designer stays usable beside its preview; "Visualizar" again
        // brings this preview forward and builds nothing over it.
        ASSERT_TRUE(foCfgRelat);
        clickButton(*foCfgRelat, QStringLiteral("Visualizar"));
        EXPECT_EQ(visiblePreviews(), 1);
        EXPECT_GT(TextosDados.Ultima(), 0) << "the shown report's columns are still built";
        closePreviewByHand(preview);
    });
    closeAFurtherPreview(script, segunda);

    foCfgRelat->AssistenteRelatorio(grade.get(), nullptr, {}, {});

    EXPECT_EQ(script.seen().value(0), u"foCfgRelat");
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u' ').toStdString();
    EXPECT_GE(paginas, 2);
    EXPECT_EQ(paginaDepoisDoClique, 2);
    EXPECT_FALSE(segunda);
    EXPECT_FALSE(foCfgRelat->isVisible());
    EXPECT_FALSE(ListaRelatorio.isEmpty()) << "leaving keeps the settings for the next visit";
    EXPECT_EQ(TextosDados.Ultima(), -1) << "dismantled after the preview";
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
}

} // namespace
