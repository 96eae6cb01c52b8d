/*
 * Tests the functions that build, read and count references to host texts. A host text is a
 * character buffer preceded by two 32-bit words, a reference count and a byte length, with a NUL
 * after the last byte. Strings go in as QString and are stored as CP1252 bytes, then read back
 * through the length word rather than the NUL. Empty input gives null, and every reader takes
 * null. The HostText class and the slot helpers wrap the same retain and release calls, so each
 * test checks the count those calls leave.
 */
#include "host/hosttext.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cstring>

using namespace kovrel::host;

namespace {

struct RoundTrip {
    const char* utf8;
    QByteArray cp1252;
};

// gtest calls this to print a parameter in failure messages; it shows the UTF-8 text instead of
// raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.utf8;
}

class HostTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(HostTextRoundTrip, KeepsTheHostLayoutAndReadsBack) {
    const RoundTrip& c = GetParam();
    char* text = makeHostText(QString::fromUtf8(c.utf8));
    ASSERT_NE(text, nullptr);

    // The two words before the first character: count, then length.
    std::int32_t words[2];
    // Reads the 8 bytes before the pointer, so makeHostText must return the address of the first
    // character, not of the header; memcpy avoids an unaligned read.
    std::memcpy(words, text - 8, sizeof words);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], c.cp1252.size());
    EXPECT_EQ(QByteArray(text, c.cp1252.size()), c.cp1252);
    // The NUL after the last byte is required besides the length word.
    EXPECT_EQ(text[c.cp1252.size()], '\0');

    EXPECT_EQ(hostTextLength(text), c.cp1252.size());
    EXPECT_EQ(hostTextBytes(text), c.cp1252);
    EXPECT_EQ(readHostText(text), QString::fromUtf8(c.utf8));
    releaseHostText(text);
}

// Each expected string has one byte per character, so for "Não" the length word is 3 while the
// UTF-8 source has 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cp1252, HostTextRoundTrip,
    ::testing::Values(RoundTrip{"Relatório Gerencial", QByteArray("Relat\xF3rio Gerencial")},
                      RoundTrip{"Não", QByteArray("N\xE3o")},
                      RoundTrip{"Mútuos – 100 €", QByteArray("M\xFAtuos \x96 100 \x80")}));

TEST(HostText, EmptyIsNull) {
    // A null QString and an empty one both give null rather than a zero-length buffer.
    EXPECT_EQ(makeHostText(QString()), nullptr);
    EXPECT_EQ(makeHostText(QStringLiteral("")), nullptr);
    EXPECT_EQ(readHostText(nullptr), QString());
    EXPECT_EQ(hostTextLength(nullptr), 0);
    EXPECT_STREQ(hostTextChars(nullptr), "");
    releaseHostText(nullptr); // accepted
    EXPECT_EQ(retainHostText(nullptr), nullptr);
}

TEST(HostText, LengthWordDecidesWhereTheTextEnds) {
    // The three bytes hold a NUL in the middle, yet the length stays 3 and toString keeps all
    // three, so readers stop at the length word, not at the first NUL.
    HostText text = HostText::adopt(makeHostTextFromBytes(QByteArrayView("a\0b", 3)));
    EXPECT_EQ(text.length(), 3);
    EXPECT_EQ(text.toString(), QString::fromLatin1("a\0b", 3));
}

TEST(HostText, RetainAndReleaseCountReferences) {
    char* text = makeHostText(QStringLiteral("Despesas"));
    // retainHostText returns its argument, so it can be used inline in an assignment, as the slot
    // test below does.
    EXPECT_EQ(retainHostText(text), text);
    EXPECT_EQ(hostTextRefCount(text), 2);
    releaseHostText(text);
    EXPECT_EQ(hostTextRefCount(text), 1);
    EXPECT_EQ(readHostText(text), QStringLiteral("Despesas"));
    releaseHostText(text); // the last reference frees it (checked under the sanitizers)
}

TEST(HostText, ConstantTextIsNeverCountedNorFreed) {
    // A text the host keeps in its own read-only data: count -1.
    struct {
        // The header is followed directly by the characters, so constant.chars sits where a
        // pointer from makeHostText would.
        HostTextHeader header{kConstantRefCount, 3};
        char chars[4] = "Sim";
    } constant;
    char* text = constant.chars;
    retainHostText(text);
    releaseHostText(text);
    // Two releases against one retain would free a counted text; with the constant count nothing
    // changes and the text still reads back.
    releaseHostText(text);
    EXPECT_EQ(hostTextRefCount(text), kConstantRefCount);
    EXPECT_EQ(readHostText(text), QStringLiteral("Sim"));
}

TEST(HostText, OwnerSharesOnCopyAndReleasesOnDestruction) {
    HostText first(QStringLiteral("Receitas"));
    {
        HostText copy = first;
        EXPECT_EQ(copy.get(), first.get());
        EXPECT_EQ(first.refCount(), 2);
        // A move hands over the reference without touching the count and leaves the source empty.
        HostText moved = std::move(copy);
        EXPECT_TRUE(copy.isEmpty());
        EXPECT_EQ(first.refCount(), 2);
    }
    EXPECT_EQ(first.refCount(), 1);

    // take gives up ownership without releasing, so the caller now holds the single reference and
    // must release it.
    char* taken = first.take();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(hostTextRefCount(taken), 1);
    releaseHostText(taken);
}

TEST(HostText, AssigningAFieldReleasesTheOldText) {
    HostText old(QStringLiteral("SP"));
    // slot holds its own reference to the text, which is why old's count is 2.
    char* slot = retainHostText(old.get());
    ASSERT_EQ(old.refCount(), 2);

    // assignHostText builds a new text for the slot and drops the slot's reference to the old one,
    // so old's count falls from 2 to 1.
    assignHostText(slot, QStringLiteral("RJ"));
    EXPECT_EQ(old.refCount(), 1);
    EXPECT_EQ(readHostText(slot), QStringLiteral("RJ"));

    // shareHostText puts an existing text in the slot and adds a reference to it.
    shareHostText(slot, old.get());
    EXPECT_EQ(slot, old.get());
    EXPECT_EQ(old.refCount(), 2);

    shareHostText(slot, slot); // sharing a text with itself keeps it alive
    // The count stays at 2: the slot's own reference is neither lost nor doubled.
    EXPECT_EQ(old.refCount(), 2);

    // clearHostText drops the slot's reference and leaves the slot null.
    clearHostText(slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(old.refCount(), 1);
}

} // namespace
