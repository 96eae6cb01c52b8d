// The movement chart, offscreen, on the fixture.
#include "report/preview/previewdialogs.h"
#include "stock/chart/uGrafMovStq.h"
#include "stock/support/estoquefixture.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/updownedit.h"

#include <QBarSet>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class Grafico : public EstoqueFixture {
protected:
    Grafico() {
        // A year of CH-1: entries in every month of 2013 (k+1 in month k),
        // exits in March and April.
        QList<QVariantList> linhas;
        // Each month's entry is m + 0.4, so rounding drops the fraction in the footer, and the
        // year's entries add up to 1 + 2 + ... + 12 = 78.
        for (int m = 1; m <= 12; ++m)
            linhas << QVariantList{
                100 + m, 1, 10, "CH-1", "E", m + 0.4, QDateTime(QDate(2013, m, 10), QTime(9, 0)),
                1};
        // Both exits fall on the 5th at midnight, inside the March and April bars. Their raw
        // values 7.6 and 2.5 are what Series2 holds at indexes 2 and 3.
        linhas << QVariantList{200, 1, 10, "CH-1", "S", 7.6, QDateTime(QDate(2013, 3, 5), QTime()),
                               1}
               << QVariantList{201, 1, 10, "CH-1", "S", 2.5, QDateTime(QDate(2013, 4, 5), QTime()),
                               1};
        db.rows("MOVSTQ",
                {"CODSEQ", "CODEMPRESA", "CODFAMILIA", "CODIE", "ES", "QTDADE", "DATAHORA",
                 "CODUSUARIO"},
                linhas);
    }
    // A QPointer becomes null once the window is destroyed, and deleting null does nothing, so a
    // window already gone is not deleted twice.
    ~Grafico() override { delete grafico.data(); }

    TfGrafMovStq& abre() {
        // The window is kept in the QPointer so the destructor removes it. A later call to
        // AbreGraficoMovimentacao returns this same window, as the reuse test shows.
        grafico =
            &AbreGraficoMovimentacao(10, QStringLiteral("CH-1"), QStringLiteral("CH-1  -  Chapa"));
        return *grafico;
    }
    // The set's values are copied in bar order, one per month on the current page.
    static QList<double> valores(const QBarSet& s) {
        QList<double> v;
        for (int i = 0; i < s.count(); ++i)
            v << s.at(i);
        return v;
    }

    QPointer<TfGrafMovStq> grafico;
};

TEST_F(Grafico, UmAnoEmDozeBarrasEPaginasDeSeis) {
    TfGrafMovStq& g = abre();
    // The lower limit opens on January 1 of the current year. Each test sets 2013 itself because
    // the fixture's movements lie there.
    EXPECT_EQ(g.deLimInf->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_FALSE(g.checkValores->isChecked());
    g.deLimInf->setDate(QDate(2013, 1, 1));
    g.deLimSup->setDate(QDate(2013, 12, 31));
    g.MontaGrafico();
    ASSERT_EQ(g.RotulosDaPagina().size(), 12);
    EXPECT_EQ(g.RotulosDaPagina().first(), u"1/2013");
    EXPECT_EQ(g.RotulosDaPagina().last(), u"12/2013");
    EXPECT_EQ(valores(*g.Series2).mid(2, 2), (QList<double>{7.6, 2.5}));
    // Each month rounded first: 1 + 2 + ... + 12 entries, 8 + 2 (half to even) exits.
    EXPECT_EQ(g.lRodape->text(), u"Total Entradas: 78 / Total Saídas: 10");
    // With the default page size all twelve months fit on one page, so there is no next page.
    EXPECT_FALSE(g.sbProx->isEnabled());

    // Six months per page splits the twelve months into two pages. The first page shows January to
    // June, so Anterior stays off.
    g.eNumMeses->setPosition(6);
    EXPECT_EQ(g.Paginas(), 2);
    EXPECT_EQ(g.RotulosDaPagina(),
              (QStringList{"1/2013", "2/2013", "3/2013", "4/2013", "5/2013", "6/2013"}));
    EXPECT_FALSE(g.sbAnterior->isEnabled());
    EXPECT_TRUE(g.sbProx->isEnabled());
    g.sbProxClick();
    EXPECT_EQ(g.RotulosDaPagina().first(), u"7/2013");
    // The first bar of page two is July's entry, 7 + 0.4. The comparison uses a tolerance because
    // the value is a double.
    EXPECT_NEAR(valores(*g.Series1).first(), 7.4, 1e-9);
    EXPECT_TRUE(g.sbAnterior->isEnabled());
    EXPECT_FALSE(g.sbProx->isEnabled());

    g.checkValores->setChecked(true);
    g.checkValoresClick();
    // A capture is taken only when KOVREL_CAPTURAS names a folder. The chart first goes back to
    // page one and is resized, then it is saved there as grafico.png.
    if (const QByteArray pasta = qgetenv("KOVREL_CAPTURAS"); !pasta.isEmpty()) {
        g.sbAnteriorClick();
        g.resize(1000, 620);
        const QImage imagem = g.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        imagem.save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("grafico.png")));
    }
}

// Months typed in "Mostrar:" (then Tab) page the chart as the arrows do.
TEST_F(Grafico, MesesDigitadosPaginamOGrafico) {
    TfGrafMovStq& g = abre();
    g.deLimInf->setDate(QDate(2013, 1, 1));
    g.deLimSup->setDate(QDate(2013, 12, 31));
    g.show();
    kovrel::testing::click(*g.btExecutar);
    const struct {
        const char* digitado;
        int paginas, pontos;
    } cases[] = {{"4", 3, 4}, {"5", 3, 5}, {"12", 1, 12}, {"30", 1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digitado);
        kovrel::testing::click(*g.eNumMeses->lineEdit());
        // Ctrl+A selects the current number, so the typed digits replace it instead of being
        // appended. The Tab that follows leaves the field, and each case expects the chart to be
        // paged again at that point.
        kovrel::testing::pressKey(Qt::Key_A, Qt::ControlModifier);
        kovrel::testing::typeText(QLatin1String(c.digitado));
        kovrel::testing::pressKey(Qt::Key_Tab);
        EXPECT_EQ(g.Paginas(), c.paginas);
        EXPECT_EQ(g.RotulosDaPagina().size(), c.pontos);
        EXPECT_EQ(g.sbProx->isEnabled(), c.paginas > 1);
    }
}

// An impossible date typed in the period is refused with its own text, no
// crash notice, and the bars stay those of the last period.
TEST_F(Grafico, DataImpossivelDeixaAsBarras) {
    TfGrafMovStq& g = abre();
    g.deLimInf->setDate(QDate(2013, 1, 1));
    g.deLimSup->setDate(QDate(2013, 12, 31));
    g.show();
    kovrel::testing::click(*g.btExecutar);
    ASSERT_EQ(g.RotulosDaPagina().size(), 12);
    // With real dialogs the refusal comes up as a message box, and the script answers that single
    // box with Fechar.
    kovrel::testing::RealDialogs reais;
    kovrel::testing::ModalScript roteiro;
    roteiro.answer(QStringLiteral("Fechar"));
    kovrel::testing::click(*g.deLimSup->lineEdit());
    kovrel::testing::pressKey(Qt::Key_Home);
    // From Home the digits overwrite the date edit's sections, giving 31/02/2013, which the
    // refusal quotes.
    kovrel::testing::typeText(QStringLiteral("31022013"));
    kovrel::testing::click(*g.btExecutar);
    ASSERT_EQ(roteiro.messages().size(), 1);
    EXPECT_TRUE(roteiro.messages().first().contains(u"31/02/2013"))
        << roteiro.messages().first().toStdString();
    // The labels and the footer are still those of 2013, so the refused period changed no bar.
    EXPECT_EQ(g.RotulosDaPagina().size(), 12);
    EXPECT_EQ(g.lRodape->text(), u"Total Entradas: 78 / Total Saídas: 10");
}

TEST_F(Grafico, SegundoGraficoReusaOAbertoSemRefazerAsBarras) {
    TfGrafMovStq& g = abre();
    g.deLimInf->setDate(QDate(2013, 3, 15));
    g.deLimSup->setDate(QDate(2013, 5, 10));
    g.MontaGrafico();
    EXPECT_EQ(g.RotulosDaPagina(), (QStringList{"3/2013", "4/2013", "5/2013"}));
    // A second item reuses the open window and only the caption changes. The bars stay the three
    // months of the earlier period until MontaGrafico runs again, and with checkTodas set that run
    // gives twelve months.
    TfGrafMovStq& outro =
        AbreGraficoMovimentacao(70, QStringLiteral("CJ-1"), QStringLiteral("CJ-1  -  Conjunto"));
    EXPECT_EQ(&outro, &g);
    EXPECT_EQ(g.Panel1->text(), u"CJ-1  -  Conjunto");
    EXPECT_EQ(g.RotulosDaPagina().size(), 3); // until "Executar"
    g.checkTodas->setChecked(true);
    g.MontaGrafico();
    EXPECT_EQ(g.RotulosDaPagina().size(), 12);
}

// Prints into a PDF file instead of asking for a printer.
class ImpressoraPdf : public kovrel::report::PreviewDialogs {
public:
    explicit ImpressoraPdf(QString arquivo) : arquivo_(std::move(arquivo)) {
        // The object registers itself as the preview dialogs for as long as it lives and
        // unregisters in its destructor, so it must outlive the print.
        kovrel::report::setPreviewDialogs(this);
    }
    ~ImpressoraPdf() override { kovrel::report::setPreviewDialogs(nullptr); }
    bool choosePrinter(QWidget*, QPrinter& printer, int) override {
        // The printer is switched to PDF output into the chosen file, and returning true lets
        // printing go ahead without asking.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo_);
        return true;
    }
    std::optional<kovrel::report::SaveTarget>
    chooseSaveFile(QWidget*, const std::vector<kovrel::report::ExportFormat>&) override {
        return {};
    }
    QString chooseOpenFile(QWidget*) override { return {}; }
    void showError(QWidget*, const QString&, const QString&) override {}

private:
    QString arquivo_;
};

TEST_F(Grafico, ImprimirLevaOGraficoAImpressoraEscolhida) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grafico.pdf"));
    ImpressoraPdf impressora(arquivo);
    abre().btImprimir->click();
    // A file larger than 1000 bytes shows that the print actually wrote pages.
    EXPECT_GT(QFileInfo(arquivo).size(), 1000);
}

} // namespace
