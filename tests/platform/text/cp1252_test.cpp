#include "printers.h"
#include "text/cp1252.h"

#include <gtest/gtest.h>

using namespace kovrel::text;

namespace {

TEST(Cp1252, PortugueseTextsRoundTrip) {
    for (const char* text : {"Relatório Gerencial", "Não", "Conciliação de Item de Estoque",
                             "Transferências", "ÀÉÍÓÚ àéíóú ç Ç ã õ Â ê"}) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(fromCp1252(toCp1252(s)), s) << text;
    }
    EXPECT_EQ(toCp1252(QStringLiteral("Não")), QByteArray("N\xE3o"));
}

TEST(Cp1252, TheRangeThatDiffersFromLatin1) {
    // 0x80..0x9F hold typographic characters; five bytes are undefined and
    // read as the control characters of the same number.
    EXPECT_EQ(fromCp1252(QByteArray("\x80\x85\x93\x94\x96\x99", 6)), QString::fromUtf8("€…“”–™"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("€…“”–™")), QByteArray("\x80\x85\x93\x94\x96\x99", 6));
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(toCp1252(fromCp1252(one)), one) << "byte " << b;
    }
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks) {
    EXPECT_EQ(toCp1252(QString::fromUtf8("a✓b")), QByteArray("a?b"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("x😀y")), QByteArray("x?y")); // one per character
    EXPECT_EQ(toCp1252(QString(QChar(0x80))), QByteArray("?"));       // not the euro byte
    // A letter with a separate accent is composed first.
    EXPECT_EQ(toCp1252(QString::fromUtf8("Na\u0303o")), QByteArray("N\xE3o"));
}

TEST(Cp1252, LengthAndEmbeddedZeros) {
    const char raw[] = {'a', '\0', '\xE9'};
    EXPECT_EQ(fromCp1252(raw, 3), QString::fromUtf8("a\0é", 4));
    EXPECT_TRUE(fromCp1252(QByteArray()).isEmpty());
    EXPECT_TRUE(toCp1252(QString()).isEmpty());
}

} // namespace
