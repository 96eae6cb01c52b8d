/*
 * Tests the RTF reader and writer against QTextDocument. A table of builder lambdas fills
 * documents through a QTextCursor. Each document is written with rtf::write, which must give 7-bit
 * text that looksLikeRtf accepts, and is then read back into a fresh document. The two documents
 * are compared through describe, which lists each block's alignment and each run's resolved font,
 * styles and colour. Further tests feed hand-written RTF: a word-processor file whose metadata,
 * picture and ignorable groups must add no text, a truncated file, and input that is not RTF at
 * all.
 */
#include "printers.h"
#include "text/exception.h"
#include "text/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <functional>
#include <gtest/gtest.h>

using namespace kovrel::text;

namespace {

// One line per block and one per run, with every property the RTF keeps,
// resolved against the document's default font.
QStringList describe(const QTextDocument& doc) {
    // Each block adds one "paragraph" line, followed by one indented line per fragment, so a split
    // or merged run shows up as a changed line count.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment();
        // Any block with none of the centre, justify or right bits set is reported as left. That
        // covers AlignLeft and a block with no alignment set, so the two compare equal.
        const char* align = (a & Qt::AlignHCenter)   ? "center"
                            : (a & Qt::AlignJustify) ? "justify"
                            : (a & Qt::AlignRight)   ? "right"
                                                     : "left";
        out << QStringLiteral("paragraph %1").arg(QLatin1String(align));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            // resolve fills in whatever the run leaves unset from the document's default font. A
            // run with no family or size therefore compares equal to a run that names the default
            // explicitly.
            const QFont font = cf.font().resolve(doc.defaultFont());
            // A run with no foreground brush is shown as "auto", which keeps an uncoloured run
            // apart from one explicitly set to black (#000000).
            const QString color = cf.foreground().style() == Qt::NoBrush
                                      ? QStringLiteral("auto")
                                      : cf.foreground().color().name();
            // The first arg call fills %1 and %2, the second fills %3, and the last fills %4 to
            // %8. Each style flag adds a word with a leading space, or nothing.
            out << QStringLiteral("  [%1] %2 %3pt%4%5%6%7 %8")
                       .arg(f.text(), font.family())
                       .arg(font.pointSizeF())
                       .arg(font.bold() ? " bold" : "", font.italic() ? " italic" : "",
                            font.underline() ? " underline" : "", font.strikeOut() ? " strike" : "",
                            color);
        }
    }
    return out;
}

// Family, size and weight are always set, so even an unbolded run carries an explicit Normal
// weight. The foreground is set only for a valid colour, so the default QColor() leaves the run at
// auto.
QTextCharFormat fmt(const QString& family, double size, bool b = false, bool i = false,
                    bool u = false, bool s = false, QColor color = QColor()) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    f.setFontWeight(b ? QFont::Bold : QFont::Normal);
    f.setFontItalic(i);
    f.setFontUnderline(u);
    f.setFontStrikeOut(s);
    if (color.isValid())
        f.setForeground(color);
    return f;
}

// With first, the cursor's current block takes the alignment. Otherwise a new block is started
// with that alignment, so each call after the first adds one paragraph.
void paragraph(QTextCursor& c, Qt::Alignment a, bool first = false) {
    QTextBlockFormat bf;
    bf.setAlignment(a);
    if (first)
        c.setBlockFormat(bf);
    else
        c.insertBlock(bf);
}

// The name is what SCOPED_TRACE prints, so a failure reports which document broke.
struct RoundTripCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
};

// Each builder covers one area of the format. Several runs inside one block check that a format
// can change without starting a new paragraph.
const RoundTripCase kDocuments[] = {
    {"plain text in the default font",
     [](QTextCursor& c) { c.insertText(QStringLiteral("Entregar na portaria")); }},
    {"styles and sizes",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("negrito "), fmt("Arial", 10, true));
         c.insertText(QStringLiteral("itálico "), fmt("Arial", 10, false, true));
         c.insertText(QStringLiteral("sublinhado "), fmt("Arial", 10, false, false, true));
         c.insertText(QStringLiteral("riscado "), fmt("Arial", 10, false, false, false, true));
         // One run combines all four styles with a different family and size.
         c.insertText(QStringLiteral("tudo "), fmt("Times New Roman", 14, true, true, true, true));
         // 7.5 pt checks that a half-point size survives, since RTF states font sizes in half
         // points.
         c.insertText(QStringLiteral("pequeno"), fmt("Courier New", 7.5));
     }},
    {"colours",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("vermelho "),
                      fmt("Arial", 10, false, false, false, false, Qt::red));
         c.insertText(QStringLiteral("marinho "),
                      fmt("Arial", 10, true, false, false, false, QColor(0, 0, 128)));
         // No foreground is set here, so this run must come back as auto even though coloured runs
         // stand on both sides of it.
         c.insertText(QStringLiteral("automático "), fmt("Arial", 10));
         c.insertText(QStringLiteral("outro"),
                      fmt("Arial", 10, false, false, false, false, QColor(12, 34, 56)));
         // Red is used again after two other colours, this time in a new paragraph.
         paragraph(c, Qt::AlignLeft);
         c.insertText(QStringLiteral("de novo"),
                      fmt("Arial", 10, false, false, false, false, Qt::red));
     }},
    {"accents, symbols and escapes",
     [](QTextCursor& c) {
         c.insertText(
             QString::fromUtf8("Condição de pagamento: 30% à vista, “saldo” em 2× — €1.000"),
             fmt("Arial", 10));
         paragraph(c, Qt::AlignLeft);
         // Braces and backslashes are RTF control characters. The characters beyond Latin-1, and
         // the emoji beyond the BMP (a surrogate pair in QString), must still come out as 7-bit
         // text.
         c.insertText(QString::fromUtf8("{chaves} \\barra\\ ✓ 日本 😀 ÀÉÍÕÜç"), fmt("Arial", 10));
         paragraph(c, Qt::AlignLeft);
         // A tab and a line separator inside one paragraph must not turn into a paragraph break.
         c.insertText(QStringLiteral("col1\tcol2") + QChar(QChar::LineSeparator) +
                          QStringLiteral("linha"),
                      fmt("Arial", 10));
     }},
    {"alignment and empty paragraphs",
     [](QTextCursor& c) {
         // The first paragraph sets the alignment on the existing block. The two right-aligned
         // calls in a row leave an empty paragraph, and the last call adds an empty final
         // paragraph.
         paragraph(c, Qt::AlignLeft, true);
         c.insertText(QStringLiteral("esquerda"), fmt("Arial", 10));
         paragraph(c, Qt::AlignHCenter);
         c.insertText(QStringLiteral("centro"), fmt("Arial", 12, true));
         paragraph(c, Qt::AlignRight);
         paragraph(c, Qt::AlignRight);
         c.insertText(QStringLiteral("direita"), fmt("Arial", 10));
         paragraph(c, Qt::AlignJustify);
         c.insertText(QStringLiteral("justificado"), fmt("Arial", 10));
         paragraph(c, Qt::AlignLeft);
     }},
};

// ASSERT_LT ends the whole test at the first byte of 0x80 or above. The cases that follow are then
// not checked.
TEST(Rtf, WrittenDocumentsReadBackIdentical) {
    for (const RoundTripCase& c : kDocuments) {
        SCOPED_TRACE(c.name);
        QTextDocument original;
        QTextCursor cursor(&original);
        c.build(cursor);

        const QByteArray rtf = rtf::write(original);
        EXPECT_TRUE(rtf::looksLikeRtf(rtf));
        for (char ch : rtf)
            ASSERT_LT(uchar(ch), 0x80) << "RTF is 7-bit text";

        QTextDocument back;
        rtf::read(rtf, back);
        EXPECT_EQ(describe(back), describe(original));
        EXPECT_EQ(back.toPlainText(), original.toPlainText());
        EXPECT_EQ(rtf::write(back), rtf); // stable from the second round on
    }
}

// read empties the target first: two old lines become one block that holds only the new text.
TEST(Rtf, ReadReplacesTheDocument) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("antigo\nconteúdo"));
    rtf::read(QByteArray("{\\rtf1 novo}"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("novo"));
    EXPECT_EQ(doc.blockCount(), 1);
}

// A document as a word processor saves it: generator, information, style
// sheet, picture, a field, ignorable destinations, fonts with panose data,
// \uN with fallbacks and a closing paragraph mark.
const char kForeign[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046"
    "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Calibri{\\*\\panose 020f0502020204030204};}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Pedido}{\\author Fulano}"
    "{\\creatim\\yr2024\\mo3\\dy5}}\r\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b Heading 1;}}\r\n"
    "\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs28\\lang22 T\\'edtulo \\b Principal\\b0\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\fs22 Pre\\'e7o: \\cf1 R$ 10,00\\cf0  "
    "{\\pict\\wmetafile8\\picw265\\pich265\\picwgoal150\\pichgoal150 "
    "0100090000035000000000002700000000000400000003010800050000000b0200000000}"
    " fim{\\*\\bkmkstart x}{\\*\\bkmkend x}.\\par\r\n"
    "\\pard\\qr\\f2 Caf\\u233?s \\u8364\\'80 "
    "{\\field{\\*\\fldinst{HYPERLINK \"http://exemplo\"}}{\\fldrslt{\\ul\\cf2 site}}}\\par\r\n"
    "{\\*\\themedata 504b030414000600080000002100e9de0fbfff0000001c020000130000005b436f6e74}"
    "}\r\n";

TEST(Rtf, ForeignDocumentLoadsItsTextWithoutGarbage) {
    QTextDocument doc;
    rtf::read(QByteArray(kForeign), doc);
    EXPECT_EQ(doc.toPlainText(),
              QString::fromUtf8("Título Principal\nPreço: R$ 10,00  fim.\nCafés € site"));
    // ASSERT stops here, so the walk below never steps past the last block.
    ASSERT_EQ(doc.blockCount(), 3);

    const QTextBlock title = doc.firstBlock();
    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextBlock price = title.next();
    const QTextBlock coffee = price.next();
    EXPECT_TRUE(coffee.blockFormat().alignment() & Qt::AlignRight);

    // Each run is reduced to its text, first family, size, bold, underline and colour. The colour
    // table opens with an empty entry, so \cf0 means auto and \cf1 and \cf2 are the two colours
    // listed.
    QStringList runs;
    for (const QTextBlock& b : {title, price, coffee})
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            runs << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(it.fragment().text(), f.fontFamilies().toStringList().value(0))
                        .arg(f.fontPointSize())
                        .arg(f.fontWeight() >= QFont::Bold ? "b" : "")
                        .arg(f.fontUnderline() ? "u" : "")
                        .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                   : f.foreground().color().name());
        }
    // \fs counts half points, so \fs28 gives 14 and \fs22 gives 11. Font and size carry over from
    // one \pard to the next paragraph; for example, the third paragraph sets only \f2 and keeps
    // 11. Red 0, green 77, blue 187 gives #004dbb.
    EXPECT_EQ(runs, (QStringList{
                        QString::fromUtf8("Título |Calibri|14|||auto"),
                        QStringLiteral("Principal|Calibri|14|b||auto"),
                        QString::fromUtf8("Preço: |Calibri|11|||auto"),
                        QStringLiteral("R$ 10,00|Calibri|11|||#ff0000"),
                        QStringLiteral("  fim.|Calibri|11|||auto"),
                        QString::fromUtf8("Cafés € |Times New Roman|11|||auto"),
                        QStringLiteral("site|Times New Roman|11||u|#004dbb"),
                    }));
}

// The text read before the input ends is kept, even though a group is still open. A stray closing
// brace ends the document, so " depois" is dropped, and the second read replaces the first
// document's text.
TEST(Rtf, TruncatedDocumentKeepsWhatWasRead) {
    QTextDocument doc;
    rtf::read(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 linha um\\par linha {\\b dois"),
              doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("linha um\nlinha dois"));
    rtf::read(QByteArray("{\\rtf1 fim}} depois"), doc); // an extra closing brace
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("fim"));
}

// Input that is not RTF raises EConvertError. Leading CR, LF and spaces are skipped before the
// signature, but any other leading character fails, and so does a signature cut short.
TEST(Rtf, NotRtfIsAConversionError) {
    QTextDocument doc;
    EXPECT_THROW(rtf::read(QByteArray("texto simples"), doc), kovrel::EConvertError);
    EXPECT_THROW(rtf::read(QByteArray(), doc), kovrel::EConvertError);
    EXPECT_TRUE(rtf::looksLikeRtf(QByteArray("\r\n {\\rtf1}")));
    EXPECT_FALSE(rtf::looksLikeRtf(QByteArray("{\\rt")));
    EXPECT_FALSE(rtf::looksLikeRtf(QByteArray("x{\\rtf1}")));
}

} // namespace
