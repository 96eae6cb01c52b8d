// The module as a host meets it: libkovrel.so loaded with dlopen, its one
// export looked up and called on the host's connection; the period dialog
// answered, the preview caught, and every printed block checked.
#include "entrysupport.h"
#include "host/exports.h"
#include "support/fixturedb.h"
#include "support/previewcatcher.h"
#include "support/userinput.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <QPointer>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace entrytest;
using kovrel::testing::FixtureDb;

namespace {

// A loaded library plus the ERP fixture. fx is built when the fixture is constructed, before
// SetUp.
class Modulo : public ModuloCarregado {
protected:
    void SetUp() override {
        ModuloCarregado::SetUp();
        // An ASSERT failure in the base SetUp only returns from that function, so this check keeps
        // fillErp from running when the library failed to load.
        if (HasFatalFailure())
            return;
        fillErp(fx);
    }

    FixtureDb fx;
};

// Expected texts of one printed tree row; negrito is the expected bold state of its sum.
struct Row {
    const char* conta;
    const char* codUsado;
    const char* soma;
    bool negrito;
};

// Compares the bands with the rows in order. The size ASSERT returns only from this helper, so the
// test goes on after a count mismatch. SCOPED_TRACE tags each failure with the row's account text.
void expectRows(const QList<PrintedBand>& bands, const char* conta, const char* codUsado,
                const char* soma, const std::vector<Row>& rows) {
    ASSERT_EQ(bands.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const PrintedBand& b = bands[qsizetype(i)];
        SCOPED_TRACE(rows[i].conta);
        EXPECT_EQ(b.text(conta), QString::fromUtf8(rows[i].conta));
        EXPECT_EQ(b.text(codUsado), QString::fromUtf8(rows[i].codUsado));
        EXPECT_EQ(b.text(soma), QString::fromUtf8(rows[i].soma));
        EXPECT_EQ(b.texts.value(soma).font.bold, rows[i].negrito);
    }
}

} // namespace

TEST_F(Modulo, ExportIsTheOnlySymbolAndPreviewsTheWholeReport) {
    // The name is the mangled complete constructor TfQuickReport(QWidget*); it must not be visible
    // from the loaded library.
    EXPECT_EQ(dlsym(handle_, "_ZN13TfQuickReportC1EP7QWidget"), nullptr);

    HostObjects host(7, QStringLiteral("Ferragens Tupi Ltda"));
    kovrel::ui::ScriptedDialogs dialogs;
    DialogInput input;
    input.empresa = 7;
    // These are the dialog's designed defaults, written out so the run does not depend on what the
    // dialog shows.
    input.nivelMinRec = input.nivelMinDesp = QStringLiteral("1");
    input.nivelMaxRec = input.nivelMaxDesp = QStringLiteral("4");
    input.arvoreReceitas = QStringLiteral("10");
    input.arvoreDespesas = QStringLiteral("20");
    answerDialog(dialogs, input);
    PreviewCatcher preview;

    // Called through the pointer found by the base SetUp, as a host would call it.
    imprime_(fx.handle(), &host.empresa, &host.usuario);

    // value(1) gives an empty entry when there is no second box, so the diagnostic is empty in
    // that case.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().value(1).text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].formName, "fDatas");
    ASSERT_EQ(preview.previews(), 1);
    const kovrel::report::Document& doc = preview.document();
    ASSERT_EQ(doc.pageCount(), 1);
    // The report has no title of its own: the preview keeps its caption.
    EXPECT_EQ(preview.caption(), "Visualização da Impressão");

    const PrintedBand header = printedBand(doc, "qrbandPageHeader");
    EXPECT_EQ(header.text("qrlTitulo"), "Relatório Gerencial");
    EXPECT_EQ(header.text("qrlRazaoSocial"), "Ferragens Tupi Ltda");
    const PrintedBand periodo = printedBand(doc, "qrchildTitulo");
    EXPECT_EQ(periodo.text("qrlLimInf"), "01/03/2013");
    EXPECT_EQ(periodo.text("qrlLimSup"), "31/03/2013");
    EXPECT_EQ(printedBand(doc, "qrbandFooter").text("qrlUsuario"), "Usuário: MARIA");

    const QList<PrintedBand> receitas = printedBands(doc, "qrsdReceitas");
    // 10 and 10.01 are parents and print bold; 10 is 100,00 − 12,50 = 87,50, and the leaf 10.02
    // stays regular.
    expectRows(receitas, "qrlConta1", "qrdbCodUsado1", "qrlSoma1",
               {{"10      RECEITAS", "1", "87,50", true},
                {"10.01      VENDAS", "1.01", "100,00", true},
                {"10.01.001      VENDAS À VISTA", "1.01.001", "60,00", false},
                {"10.01.002      VENDAS A PRAZO", "1.01.002", "40,00", false},
                {"10.02      RECEITAS FINANCEIRAS", "1.02", "(12,50)", false}});
    // Stripes alternate: each row's fill is painted exactly when the row before it is not.
    for (qsizetype i = 1; i < receitas.size(); ++i)
        EXPECT_NE(receitas[i].fill.isValid(), receitas[i - 1].fill.isValid()) << "stripe " << i;
    EXPECT_EQ(printedBand(doc, "footerReceitas").text("qrlTotalReceitas"), "87,50");

    // In its own block the expense tree prints 20 as 300 − 20 = 280,00, and the leaf 20.02 as
    // −20,00 with a minus sign.
    expectRows(printedBands(doc, "qrsdDespesas"), "qrlConta2", "qrdbCodUsado2", "qrlSoma2",
               {{"20      DESPESAS", "2", "280,00", true},
                {"20.01      ALUGUEL", "2.01", "300,00", false},
                {"20.02      TARIFAS BANCÁRIAS", "2.02", "-20,00", false}});
    EXPECT_EQ(printedBand(doc, "footerDespesas").text("qrlTotalDespesas"), "280,00");

    // The result is 87,50 − 280,00 = −192,50, printed in parentheses like the expenses.
    const PrintedBand resultado = printedBand(doc, "ChildBand1");
    EXPECT_EQ(resultado.text("qrlReceitas"), "87,50");
    EXPECT_EQ(resultado.text("qrlDespesas"), "(280,00)");
    EXPECT_EQ(resultado.text("qrlResultado"), "(192,50)");

    const QList<PrintedBand> contas = printedBands(doc, "bandContasInicio");
    ASSERT_EQ(contas.size(), 2); // 004-7 has no movement
    const QStringList campos = {"qrdbNumContaCorrente", "qrdbSALDOANTERIOR", "qrdbCREDITO",
                                "qrdbDEBITO", "qrlSaldoFinal"};
    auto textos = [](const PrintedBand& b, const QStringList& names) {
        QStringList t;
        for (const QString& n : names)
            t << b.text(n);
        return t;
    };
    // 001-7: −250,00 + 500,00 − 620,50 = −370,50; 002-7: 0 + 200,00 = 200,00; the footer final is
    // −370,50 + 200,00 = −170,50.
    EXPECT_EQ(textos(contas[0], campos),
              QStringList({"001-7", "(250,00)", "500,00", "620,50", "(370,50)"}));
    EXPECT_EQ(textos(contas[1], campos),
              QStringList({"002-7", "0,00", "200,00", "0,00", "200,00"}));
    EXPECT_EQ(textos(printedBand(doc, "footerContasAnterior"),
                     {"qrlSaldoAnteriorTotal", "qrlCreditos", "qrlDebitos", "qrlSaldoFinalGeral"}),
              QStringList({"(250,00)", "700,00", "620,50", "(170,50)"}));

    const QList<PrintedBand> transf = printedBands(doc, "bandTransferencias");
    const QStringList camposTransf = {"qrdbNumContaTransf", "qrdbCREDITOTRANSF",
                                      "qrdbDEBITOTRANSF"};
    ASSERT_EQ(transf.size(), 2);
    // The transfer prints as a debit on 001-7 and a credit on 002-7, so both footer totals are
    // 200,00.
    EXPECT_EQ(textos(transf[0], camposTransf), QStringList({"001-7", "0,00", "200,00"}));
    EXPECT_EQ(textos(transf[1], camposTransf), QStringList({"002-7", "200,00", "0,00"}));
    EXPECT_EQ(textos(printedBand(doc, "footerTransf"), {"qrlCreditosTransf", "qrlDebitosTransf"}),
              QStringList({"200,00", "200,00"}));

    const QList<PrintedBand> mutuos = printedBands(doc, "bandMutuos");
    const QStringList camposMutuos = {"qrdbFantasia", "qrlSaldoMutuoAnt", "qrlMutuosCredito",
                                      "qrlMutuosDebito", "qrlMutuoFinal"};
    ASSERT_EQ(mutuos.size(), 2);
    // Sul: 600 + 300 − 150 = 750; Norte has no movement and still prints a row of zeros.
    EXPECT_EQ(textos(mutuos[0], camposMutuos),
              QStringList({"Sul", "600,00", "300,00", "150,00", "750,00"}));
    EXPECT_EQ(textos(mutuos[1], camposMutuos),
              QStringList({"Norte", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(
        textos(printedBand(doc, "footerMutuos"), {"qrlMutuosAnteriorTotal", "qrlCreditosTotal",
                                                  "qrlDebitosTotal", "qrlMutuosFinalGeral"}),
        QStringList({"600,00", "300,00", "150,00", "750,00"}));

    // No transaction is left open on the host's connection.
    EXPECT_FALSE(fx->inTransaction());
}

// A block's header never ends a page: with revenue rows enough to put the
// loans header in the last row's height of page 1, it opens page 2 with
// its first row.
TEST_F(Modulo, ABlockHeaderMovesToTheNextPageWithItsFirstRow) {
    HostObjects host(7, QStringLiteral("Ferragens Tupi Ltda"));
    kovrel::ui::ScriptedDialogs dialogs;
    PreviewCatcher preview;
    // The lambda returns by value, so each Document is a copy that survives the next run.
    auto run = [&] {
        DialogInput input;
        input.empresa = 7;
        answerDialog(dialogs, input);
        imprime_(fx.handle(), &host.empresa, &host.usuario);
        return preview.document();
    };
    auto pageBands = [](const kovrel::report::Page& page) {
        QStringList names;
        for (const auto& b : page.bands)
            names << b.name;
        return names;
    };

    const kovrel::report::Document onePage = run();
    ASSERT_EQ(onePage.pageCount(), 1);
    // room is the space left between the loans header and the page footer; rows = room /
    // rowHeight, truncated, is how many extra revenue rows push the loans header into the last
    // row's height of page 1, for example 130 / 16 gives 8.
    const double room = printedBand(onePage, "qrbandFooter").rect.top() -
                        printedBand(onePage, "headerMutuos").rect.bottom();
    const double rowHeight = printedBands(onePage, "qrsdReceitas").value(0).rect.height();
    ASSERT_GT(rowHeight, 0);
    const int rows = int(room / rowHeight);
    for (int i = 0; i < rows; ++i) {
        // Level-2 leaves under account 100, with tree codes 1050, 1051 and so on, each carrying
        // 1,00 in March.
        addAccount(fx, 7, 1000 + i, 100, QStringLiteral("10%1").arg(50 + i), "Extra", 2);
        addEntry(fx, 7, 1000 + i, "2013-03-12 10:00:00", 1);
    }

    const kovrel::report::Document doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = pageBands(doc.pages[0]);
    const QStringList second = pageBands(doc.pages[1]);
    EXPECT_FALSE(first.contains("headerMutuos")) << first.join(' ').toStdString();
    EXPECT_TRUE(first.contains("footerTransf"));
    const qsizetype header = second.indexOf("headerMutuos");
    ASSERT_GE(header, 0) << second.join(' ').toStdString();
    // The header must open page 2 directly followed by its first row.
    EXPECT_EQ(second.mid(header, 2), QStringList({"headerMutuos", "bandMutuos"}));
}

// A host that calls the export from one of its modal windows: the preview
// takes input beside that window, and still goes with the call.
TEST_F(Modulo, FromAModalWindowOfTheHostThePreviewTakesInputAndGoesWithTheCall) {
    using namespace kovrel::testing;
    // Sets up a modal host window whose script calls the export; the preview's own script then
    // closes the preview, so the export call can return and close the window.
    HostObjects host(7, QStringLiteral("Ferragens Tupi Ltda"));
    kovrel::ui::ScriptedDialogs dialogs;
    DialogInput input;
    input.empresa = 7;
    answerDialog(dialogs, input);
    QDialog janela;
    janela.setObjectName(QStringLiteral("janelaDoHost"));
    janela.resize(240, 120);
    bool recebe = false;
    // −1 shows that the window handler never ran; the handler sets it to the count of previews
    // left after the call returns.
    int restantes = -1;
    ModalScript script;
    script.on(QStringLiteral("janelaDoHost"), [&](QWidget& w) {
        imprime_(fx.handle(), &host.empresa, &host.usuario); // until the preview closes
        restantes = 0;
        for (QWidget* p : QApplication::allWidgets())
            if (p->objectName() == u"QRStandardPreview")
                ++restantes;
        w.close();
    });
    script.on(QStringLiteral("QRStandardPreview"), [&](QWidget& preview) {
        recebe = takesInput(preview);
        // The QPointer becomes null once the preview has deleted itself, so the fallback close is
        // skipped for a preview that is already gone.
        const QPointer<QWidget> vivo(&preview); // a closed preview deletes itself
        if (recebe)
            clickButton(preview, QStringLiteral("Fechar"));
        if (vivo && vivo->isVisible())
            vivo->close();
    });
    // Blocks until the handler closes the window; ModalScript runs each handler when its widget
    // shows.
    janela.exec();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(recebe);
    EXPECT_EQ(restantes, 0);
}

// Minimising the preview is no closing: the call goes on while it is
// minimised and restored, and returns only when "Fechar" closes it.
TEST_F(Modulo, MinimisingThePreviewKeepsTheCallUntilFechar) {
    using namespace kovrel::testing;
    HostObjects host(7, QStringLiteral("Ferragens Tupi Ltda"));
    kovrel::ui::ScriptedDialogs dialogs;
    DialogInput input;
    input.empresa = 7;
    answerDialog(dialogs, input);
    // returned marks the end of the call, so the timer checks can tell whether the preview was
    // still inside the call.
    bool returned = false;
    bool minimisedDuringCall = false;
    bool restoredDuringCall = false;
    bool closedByFechar = false;
    ModalScript script;
    script.on(QStringLiteral("QRStandardPreview"), [&](QWidget& shown) {
        // Held by QPointer and captured by value in the timers, so a deleted preview turns each
        // check into a no-op.
        QPointer<QWidget> preview(&shown);
        preview->showMinimized();
        // Back to the call's loop before restoring: an ended call shows here.
        QTimer::singleShot(100, [&, preview] {
            if (!preview)
                return;
            // Checked 100 ms after minimising: the call must still be running and the preview
            // still minimised.
            minimisedDuringCall = !returned && preview->isMinimized();
            preview->showMaximized();
            QTimer::singleShot(100, [&, preview] {
                if (!preview)
                    return;
                // After showMaximized the preview must be visible while the call is still running,
                // before it is closed by hand.
                restoredDuringCall = !returned && preview->isVisible();
                closedByFechar = true;
                closePreviewByHand(*preview);
            });
        });
    });
    imprime_(fx.handle(), &host.empresa, &host.usuario);
    returned = true;
    // A call that ended early leaves the preview and its timers behind.
    QTest::qWait(300);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(minimisedDuringCall);
    EXPECT_TRUE(restoredDuringCall);
    EXPECT_TRUE(closedByFechar);
    EXPECT_EQ(visiblePreviews(), 0);
}
