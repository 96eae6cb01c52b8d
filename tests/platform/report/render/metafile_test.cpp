/*
 * Checks writeMetafile's EMF and WMF output by walking the record chain in the bytes and reading
 * fixed little-endian fields. emfRecords and wmfRecords split a file into records using each
 * format's length field, and they fail the test when a length would break the chain. The tests
 * then compare header totals, page sizes, text strings and object counts with what the records
 * hold. pageTexts gives the page's non-empty texts in order, so each format must emit those
 * strings in the same order. exportMetafiles is checked for one numbered file per page.
 */
#include "documents.h"
#include "report/render/metafile.h"
#include "text/cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

QByteArray metafile(const Page& page, MetafileFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeMetafile(page, format, buffer);
    return bytes;
}

template <typename T> T at(const QByteArray& bytes, qsizetype offset) {
    // Reads a T at the byte offset in little-endian order; the caller must keep offset + sizeof(T)
    // inside the array.
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

struct Record {
    quint32 type;
    QByteArray bytes; // the whole record
};

// Walks an enhanced metafile's records; fails the test on a broken chain.
std::vector<Record> emfRecords(const QByteArray& file) {
    std::vector<Record> records;
    qsizetype offset = 0;
    while (offset < file.size()) {
        const auto type = at<quint32>(file, offset);
        // Each record holds its type and then its total size in bytes, so offset + size lands on
        // the next record.
        const auto size = at<quint32>(file, offset + 4);
        EXPECT_TRUE(size >= 8 && size % 4 == 0 && offset + size <= file.size())
            << "record at " << offset;
        // A size of 0 would loop forever and one past the end would read outside the file, so the
        // walk stops after reporting either.
        if (size < 8 || offset + size > file.size())
            break;
        records.push_back({type, file.mid(offset, size)});
        offset += size;
    }
    return records;
}

// Walks a placeable metafile's records after its two headers.
std::vector<Record> wmfRecords(const QByteArray& file) {
    std::vector<Record> records;
    // Skips 22 bytes of placeable header and 18 bytes of standard header before the first record.
    qsizetype offset = 22 + 18;
    while (offset < file.size()) {
        // A record gives its size in 16-bit words, with a 16-bit type at byte 4; three words is
        // the smallest accepted, and 2 × words is its length in bytes.
        const auto words = at<quint32>(file, offset);
        EXPECT_TRUE(words >= 3 && offset + 2 * words <= file.size()) << "record at " << offset;
        if (words < 3 || offset + 2 * words > file.size())
            break;
        records.push_back({at<quint16>(file, offset + 4), file.mid(offset, 2 * words)});
        offset += 2 * words;
    }
    return records;
}

QStringList pageTexts(const Page& page) {
    QStringList texts;
    for (const Primitive& p : page.items) {
        if (const auto* text = std::get_if<TextItem>(&p); text && !text->text.isEmpty())
            texts << text->text;
    }
    return texts;
}

TEST(Emf, HeaderAndRecordChainAreConsistent) {
    const Page page = everyPrimitive();
    const QByteArray file = metafile(page, MetafileFormat::Emf);
    const std::vector<Record> records = emfRecords(file);
    ASSERT_GE(records.size(), 2u);
    // The first record has type 1 and the last type 14; the walk reaches the last only if every
    // size chained correctly.
    EXPECT_EQ(records.front().type, 1u);
    EXPECT_EQ(records.back().type, 14u);           // end of file
    EXPECT_EQ(at<quint32>(file, 40), 0x464D4520u); // " EMF"
    // The header's byte count at 48 and record count at 52 must match what the walk found.
    EXPECT_EQ(at<quint32>(file, 48), static_cast<quint32>(file.size()));
    EXPECT_EQ(at<quint32>(file, 52), static_cast<quint32>(records.size()));
    // The frame is the page in hundredths of a millimetre.
    EXPECT_EQ(at<qint32>(file, 32), 20999);
    // 210 × 297 mm is 21000 × 29700 hundredths, and the frame stops one unit short of each, at the
    // last hundredth inside the page.
    EXPECT_EQ(at<qint32>(file, 36), 29699);
}

TEST(Emf, TextsAndShapesLandWhereThePageHasThem) {
    const Page page = everyPrimitive();
    const std::vector<Record> records = emfRecords(metafile(page, MetafileFormat::Emf));
    QStringList texts;
    // Set when a type-43 record carries the red area's corners as left, top, right, bottom. 100 px
    // at 96 dpi is 100 × 25.4 / 96 × 40 = 1058.3, so 1058; likewise 200 gives 2117, 300 gives 3175
    // and 250 gives 2646.
    bool redArea = false;
    int handles = 0;
    for (const Record& r : records) {
        if (r.type == 84) { // text
            // In a type-84 record the character count is at 44 and the byte offset of the UTF-16
            // string at 48.
            const auto count = at<quint32>(r.bytes, 44);
            const auto offset = at<quint32>(r.bytes, 48);
            if (count > 0) {
                texts << QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(r.bytes.constData() + offset), count);
                // One advance per character, after the string.
                const auto dx = at<quint32>(r.bytes, 72);
                // The advances start at the offset read from 72 and end the record, four bytes per
                // character; five characters leave a record dx + 20 bytes long.
                EXPECT_EQ(r.bytes.size(), static_cast<qsizetype>(dx + 4 * count));
            }
        }
        // 1/40 mm units: the red area 100,200 200x50 px.
        if (r.type == 43 && at<qint32>(r.bytes, 8) == 1058 && at<qint32>(r.bytes, 12) == 2117 &&
            at<qint32>(r.bytes, 16) == 3175 && at<qint32>(r.bytes, 20) == 2646)
            redArea = true;
        // Each of these types carries an object index at byte 8; the largest seen must stay below
        // 4.
        if (r.type == 38 || r.type == 39 || r.type == 82)
            handles = std::max<int>(handles, at<quint32>(r.bytes, 8));
    }
    EXPECT_EQ(texts, pageTexts(page));
    EXPECT_TRUE(redArea);
    EXPECT_LT(handles, 4) << "objects stay within the header's handle count";
}

TEST(Wmf, PlaceableHeaderAndRecordChainAreConsistent) {
    const QByteArray file = metafile(everyPrimitive(), MetafileFormat::Wmf);
    // The checksum is the XOR of the ten 16-bit words before byte 20, where it is stored.
    EXPECT_EQ(at<quint32>(file, 0), 0x9AC6CDD7u);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= at<quint16>(file, 2 * i);
    EXPECT_EQ(at<quint16>(file, 20), checksum);
    // 1440 units per inch, so 210 mm gives 210 / 25.4 × 1440 = 11905.5, stored as 11906.
    EXPECT_EQ(at<quint16>(file, 14), 1440); // twips
    EXPECT_EQ(at<qint16>(file, 10), 11906); // A4 width in twips
    // The size at 22 + 6 counts 16-bit words after the placeable header.
    EXPECT_EQ(at<quint32>(file, 22 + 6), static_cast<quint32>((file.size() - 22) / 2));

    const std::vector<Record> records = wmfRecords(file);
    ASSERT_FALSE(records.empty());
    // The chain must end with a record of type 0.
    EXPECT_EQ(records.back().type, 0u);
    quint32 largest = 0;
    for (const Record& r : records)
        largest = std::max<quint32>(largest, static_cast<quint32>(r.bytes.size() / 2));
    // The field at 22 + 12 must equal the largest record's size in words.
    EXPECT_EQ(at<quint32>(file, 22 + 12), largest);
}

TEST(Wmf, TextsAreWindows1252AndObjectsAreFreed) {
    const Page page = everyPrimitive();
    const QByteArray file = metafile(page, MetafileFormat::Wmf);
    QStringList texts;
    int live = 0;
    int most = 0;
    for (const Record& r : wmfRecords(file)) {
        if (r.type == 0x0A32) {
            // The byte length is at 10 and the bytes begin at 6 + 8 + 8; they decode as
            // Windows-1252.
            const auto length = at<qint16>(r.bytes, 10);
            if (length > 0)
                texts << kovrel::text::fromCp1252(r.bytes.mid(6 + 8 + 8, length));
        }
        // Each of these three types adds a live object and 0x01F0 removes one; most keeps the peak
        // alive at once.
        if (r.type == 0x02FA || r.type == 0x02FB || r.type == 0x02FC)
            most = std::max(most, ++live);
        if (r.type == 0x01F0)
            --live;
    }
    EXPECT_EQ(texts, pageTexts(page));
    EXPECT_LE(most, 4) << "a pen, a brush and a font, and one being replaced";
    // The header's object table must be exactly as large as that peak.
    EXPECT_EQ(at<quint16>(file, 22 + 10), most) << "object table size in the header";
}

TEST(ExportMetafiles, WritesOneFilePerPage) {
    QTemporaryDir dir;
    // rel.emf becomes rel0001.emf and rel0002.emf, with the page number inserted before the
    // extension.
    const QStringList written = exportMetafiles(
        numberedPages(2), dir.filePath(QStringLiteral("rel.emf")), MetafileFormat::Emf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("rel0001.emf"), QStringLiteral("rel0002.emf")}));
    EXPECT_EQ(written.size(), 2);
}

} // namespace
