/*
 * Checks the exports that flatten pages into rows of text: the textRows grouping, CSV,
 * fixed-column text, Excel, HTML and RTF, mostly on twoBandDocument, whose title contains a colon.
 * Written files are read back as raw bytes. The xlsx package is unpacked with zipEntries and its
 * XML read with regular expressions. One test checks the file permissions that exports written
 * through a temporary file end up with.
 */
#include "documents.h"
#include "report/render/csv.h"
#include "report/render/excel.h"
#include "report/render/html.h"
#include "report/render/rtfexport.h"
#include "report/render/textexport.h"
#include "report/render/textrows.h"
#include "zipentries.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

Document twoBandDocument() {
    Document document;
    document.title = QStringLiteral("Relatório: Contas");
    document.pages.push_back(twoBands());
    return document;
}

// &amp; is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and is not unescaped twice.
QString unescapeXml(QString text) {
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, so the comparison fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TextRows, GroupsTextsByBandAndLineInReadingOrder) {
    Page page = twoBands();
    // A loose text between the bands, and a second line inside the header.
    page.items.push_back(text(QRectF(14, 28, 100, 4), QStringLiteral("solta")));
    page.items.push_back(text(QRectF(14, 26, 100, 4), QStringLiteral("sub"), Qt::AlignLeft, 0));
    page.items.push_back(text(QRectF(50, 55, 20, 10), QStringLiteral("   "), Qt::AlignLeft, 2));

    std::vector<QStringList> rows;
    for (const TextRow& row : textRows(page)) {
        QStringList cells;
        for (const TextItem* cell : row.cells)
            cells << cell->text;
        rows.push_back(cells);
    }
    const std::vector<QStringList> expected = {
        {QStringLiteral("Conta"), QStringLiteral("Valor")},
        {QStringLiteral("sub")},
        {QStringLiteral("solta")},
        {QStringLiteral("Receitas, vendas"), QStringLiteral("1.234,56")},
        {QStringLiteral("Despesas \"fixas\""), QStringLiteral("-20,00")},
    };
    // The expected order is header line, second header line, the loose line, then the body rows
    // top to bottom, with each row's cells left to right.
    EXPECT_EQ(rows, expected);
}

TEST(CsvExport, OneRecordPerRowQuotedWhereNeeded) {
    // With a comma separator, every field containing a comma or quote is quoted and inner quotes
    // are doubled. With ';' the comma-bearing fields go bare, and only the one with quotes is
    // still quoted.
    EXPECT_EQ(documentCsv(twoBandDocument()),
              QStringLiteral("Conta,Valor\r\n"
                             "\"Receitas, vendas\",\"1.234,56\"\r\n"
                             "\"Despesas \"\"fixas\"\"\",\"-20,00\"\r\n"));
    EXPECT_EQ(documentCsv(twoBandDocument(), QLatin1Char(';')),
              QStringLiteral("Conta;Valor\r\n"
                             "Receitas, vendas;1.234,56\r\n"
                             "\"Despesas \"\"fixas\"\"\";-20,00\r\n"));
}

TEST(CsvExport, FileIsWindows1252) {
    Document document = numberedPages(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    writeCsv(document, path);
    // The file is Windows-1252, so "á" is the single byte 0xE1 rather than two UTF-8 bytes.
    EXPECT_EQ(readAll(path), QByteArray("P\xe1gina 1\r\n"));
}

TEST(TextExport, PlacesTextsInColumnsByPosition) {
    // 7 report pixels a column: "Conta" at 14 starts at column 2, "Valor"
    // right-aligned at 300 ends at column 43.
    const QString expected = QStringLiteral("  Conta                               Valor\r\n"
                                            "  Receitas, vendas                 1.234,56\r\n"
                                            "  Despesas \"fixas\"                   -20,00\r\n");
    EXPECT_EQ(documentText(twoBandDocument()), expected);
}

TEST(TextExport, OverlappingTextsKeepABlankBetweenThemAndPagesAreSeparated) {
    Document document;
    Page page;
    page.size = a4();
    page.items.push_back(text(QRectF(0, 0, 70, 10), QStringLiteral("abcdefghijkl")));
    // At 7 pixels a column, xyz would start at column 5, inside the 12 characters of the first
    // text; the expected output pushes it past a single blank. Pages are separated by one empty
    // line.
    page.items.push_back(text(QRectF(35, 0, 70, 10), QStringLiteral("xyz")));
    document.pages = {page, page};
    EXPECT_EQ(documentText(document),
              QStringLiteral("abcdefghijkl xyz\r\n\r\nabcdefghijkl xyz\r\n"));

    QTemporaryDir dir;
    writeText(numberedPages(1), dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("a.txt"))),
              QByteArray("             P\xe1gina 1\r\n"));
}

TEST(ExcelExport, RowsAndAlignedColumnsInASheetNamedAfterTheTitle) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    writeExcel(twoBandDocument(), path);
    const QMap<QString, QByteArray> zip = zipEntries(readAll(path));
    ASSERT_TRUE(zip.contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        << zip.keys().join(' ').toStdString();
    // The sheet name drops the title's colon, a character Excel does not allow in sheet names.
    EXPECT_TRUE(zip.value(QStringLiteral("xl/workbook.xml")).contains("name=\"Relatório Contas\""));

    // Shared strings are numbered in order of first use.
    const QString strings = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    QStringList table;
    // Each <t> element's content is captured in file order, giving the index-to-string table the
    // cells refer to.
    const QRegularExpression item(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto it = item.globalMatch(strings); it.hasNext();)
        table << unescapeXml(it.next().captured(1));
    EXPECT_EQ(table, (QStringList{QStringLiteral("Conta"), QStringLiteral("Valor"),
                                  QStringLiteral("Receitas, vendas"), QStringLiteral("1.234,56"),
                                  QStringLiteral("Despesas \"fixas\""), QStringLiteral("-20,00")}));

    // Cell references: the header and the amounts share column B.
    const QString sheet = QString::fromUtf8(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QStringList cells;
    // Only shared-string cells (t="s") match; their <v> index is looked up in the table built
    // above.
    const QRegularExpression cell(
        QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*t=\"s\"[^>]*><v>([0-9]+)</v>"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        cells << match.captured(1) + QLatin1Char('=') + table.value(match.captured(2).toInt());
    }
    EXPECT_EQ(cells,
              (QStringList{QStringLiteral("A1=Conta"), QStringLiteral("B1=Valor"),
                           QStringLiteral("A2=Receitas, vendas"), QStringLiteral("B2=1.234,56"),
                           QStringLiteral("A3=Despesas \"fixas\""), QStringLiteral("B3=-20,00")}));
    // "Conta" is bold: its cell carries a style other than the default.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("<c r=\"A1\" s=\"[1-9]")).match(sheet).hasMatch());
}

// Files written through a temporary end with the mode of a new file, or
// of the file they replace.
TEST(ExportFileMode, NewOrReplacedFileKeepsTheUsualMode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    auto mode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 0777;
    };
    // With umask 022 a new file is expected to get 0666 minus 022, which is 0644.
    const mode_t mask = ::umask(022);
    writeExcel(twoBandDocument(), path);
    EXPECT_EQ(mode(), 0644u);
    // Each pass sets a mode and then overwrites the file, which must keep that mode rather than
    // fall back to 0644.
    for (mode_t before : {0640u, 0664u}) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), before), 0);
        writeExcel(twoBandDocument(), path);
        EXPECT_EQ(mode(), before);
    }
    ::umask(mask);
}

TEST(HtmlExport, PlacesEveryTextAndEscapesIt) {
    const QString html = QString::fromUtf8(documentHtml(twoBandDocument()));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Relatório: Contas</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Despesas &quot;fixas&quot;</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Receitas, vendas</span>")));
    // Position, size and alignment of the amount.
    const QRegularExpression amount(QStringLiteral(
        "<div class=\"t\" style=\"left:200.00px;top:32.00px;width:100.00px;height:16.00px;[^\"]*"
        "text-align:right;\"><span>1.234,56</span>"));
    EXPECT_TRUE(amount.match(html).hasMatch()) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold"))) << "Conta is bold";
    // The document has one page, so exactly one page container is expected.
    EXPECT_EQ(html.count(QStringLiteral("class=\"p\"")), 1);
}

TEST(HtmlExport, CarriesShapesAndImages) {
    const QString html = QString::fromUtf8(documentHtml(everyPrimitiveDocument()));
    EXPECT_TRUE(html.contains(QStringLiteral("stroke=\"#0000ff\" stroke-width=\"2\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("background:#ff0000;")));
    EXPECT_TRUE(html.contains(QStringLiteral("border-radius:50%")));
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"data:image/png;base64,")));
}

TEST(RtfExport, WritesRowsAsTabbedParagraphsWithEscapes) {
    const QByteArray rtf = documentRtf(twoBandDocument());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    EXPECT_TRUE(rtf.contains("{\\info{\\title Relat\\u243?rio: Contas}}"));
    // "Valor" sits on a right tab at 300 px from the page, the left margin
    // being the leftmost text (14 px): (300 - 14) * 15 twips.
    EXPECT_TRUE(
        rtf.contains("\\tqr\\tx4290 {\\f0\\fs20\\b\\cf1 Conta}\\tab{\\f0\\fs20\\cf1 Valor}\\par"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Despesas \"fixas\"}\\tab{\\f0\\fs20\\cf1 -20,00}\\par"));
    // The left margin is the leftmost text, 14 pixels at 15 twips each, which gives 210.
    EXPECT_TRUE(rtf.contains("\\margl210"));
}

} // namespace
