/*
 * Writes report documents to PDF, either directly with writePdf or through a QPrinter with
 * printDocument and paintOnPrinter, then reads the files back with the poppler helpers to check
 * their text, page count, title and paper size. The fixture documents come from
 * everyPrimitiveDocument and numberedPages. The failure cases expect EFCreateError. A file
 * registered as in use through kovrel::files::InUse must keep its bytes, and no painting callback
 * may run for it.
 */
#include "documents.h"
#include "files/filesinuse.h"
#include "poppler.h"
#include "report/render/errors.h"
#include "report/render/pdf.h"
#include "report/render/print.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

// pdftotext can only find these strings if they were written as real PDF text rather than painted
// outlines; the info checks then tie the document title to the PDF title and the page to A4.
TEST(Pdf, TextsStayTextAndThePageKeepsItsSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    writePdf(everyPrimitiveDocument(), path);

    const QString text = poppler::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório Gerencial"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Período:")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56")));
    const QString info = poppler::info(path);
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1")));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Relatório Gerencial"))));
    EXPECT_TRUE(info.contains(QStringLiteral("size:  595 x 842 pts (A4)"))) << info.toStdString();
}

TEST(Pdf, EachPageHasItsOwnPaper) {
    Document document = numberedPages(2);
    // The second page is landscape Letter.
    document.pages[1].size = QSizeF(11 * 96, 8.5 * 96);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    writePdf(document, path);
    // Giving first and last page makes pdfinfo report the size of just that page, so each page's
    // paper is checked on its own.
    EXPECT_TRUE(poppler::info(path, 1, 1).contains(QStringLiteral("size:  595 x 842 pts (A4)")));
    EXPECT_TRUE(poppler::info(path, 2, 2).contains(QStringLiteral("size:  792 x 612 pts (letter)")))
        << poppler::info(path, 2, 2).toStdString();
    const QString text = poppler::text(path);
    EXPECT_LT(text.indexOf(QStringLiteral("Página 1")), text.indexOf(QStringLiteral("Página 2")));
    // pdftotext separates pages with a form feed, so at least one form feed shows the pages were
    // not merged.
    EXPECT_TRUE(text.contains(QLatin1Char('\f'))) << "one page break";
}

TEST(Pdf, AFolderThatCannotBeWrittenIsAnError) {
    QTemporaryDir dir;
    // The "missing" subfolder is never created, so the output file cannot be opened.
    EXPECT_THROW(writePdf(everyPrimitiveDocument(), dir.filePath(QStringLiteral("missing/x.pdf"))),
                 EFCreateError);
}

TEST(Print, PrintsThePrintersPageRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // From 2 to 3 of a 4-page document should leave exactly two pages, which the text and the
    // "Pages: 2" count both check.
    printer.setFromTo(2, 3);
    printDocument(numberedPages(4), printer);

    const QString text = poppler::text(path);
    EXPECT_FALSE(text.contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Página 4")));
    EXPECT_TRUE(poppler::info(path).contains(QStringLiteral("Pages:           2")));
}

// Any painting on a printer that prints to a file is a save: a file the
// program uses is refused and keeps its bytes.
TEST(Print, PaintingToAFileRefusesAFileInUse) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("demo.db"));
    QFile f(banco);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SQLite format 3");
    f.close();
    // aberto marks banco as the program's database for as long as it lives, which is the whole
    // test.
    const kovrel::files::InUse aberto(banco, kovrel::files::Use::Database);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(banco);
    int painted = 0;
    // The refusal must come before the callback, so painted stays 0.
    EXPECT_THROW(paintOnPrinter(printer, [&](QPagedPaintDevice&) { ++painted; }), EFCreateError);
    EXPECT_EQ(painted, 0);
    QFile again(banco);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("SQLite format 3"));

    // The same printer, pointed at a fresh file, now paints once and produces a readable PDF.
    printer.setOutputFileName(dir.filePath(QStringLiteral("grafico.pdf")));
    paintOnPrinter(printer, [&](QPagedPaintDevice& d) {
        QPainter p(&d);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        p.drawText(QPointF(300, 600), QStringLiteral("Gráfico"));
        ++painted;
    });
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(poppler::text(printer.outputFileName()).contains(QStringLiteral("Gráfico")))
        << poppler::text(printer.outputFileName()).toStdString();
}

} // namespace
