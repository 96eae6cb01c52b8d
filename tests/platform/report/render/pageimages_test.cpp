/*
 * Checks how page images are named and written. pageImageFileName inserts a four-digit page number
 * before the extension, and exportPageImages writes one file per page under those names, readable
 * by Qt's decoders. The last test puts a symbolic link on a page's name and checks that its
 * handling depends on whether the folder is open to others.
 */
#include "documents.h"
#include "report/render/pageimages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

TEST(PageImageFileName, PutsTheFourDigitPageNumberBeforeTheExtension) {
    // The number goes before the last dot of the file name only. A dot in a folder name, as in
    // out.d, is not an extension, and a name that is only an extension becomes the number alone.
    // Backslash paths split the same way, and numbers above 9999 are written in full.
    const struct {
        const char* path;
        int page;
        const char* expected;
    } cases[] = {
        {"/mail/LC/.jpg", 1, "/mail/LC/0001.jpg"},
        {"/mail/LC/.jpg", 12, "/mail/LC/0012.jpg"},
        {"out/rel.bmp", 3, "out/rel0003.bmp"},
        {"out.d/rel", 7, "out.d/rel0007"},
        {"C:\\Mail\\OC1234\\.jpg", 2, "C:\\Mail\\OC1234\\0002.jpg"},
        {"x.gif", 12345, "x12345.gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageImageFileName(QString::fromLatin1(c.path), c.page),
                  QString::fromLatin1(c.expected));
}

TEST(ExportPageImages, WritesOneDecodableFilePerPage) {
    const struct {
        ImageFileFormat format;
        const char* extension;
        const char* reader;
    } formats[] = {
        {ImageFileFormat::Jpeg, "jpg", "jpeg"},
        {ImageFileFormat::Bmp, "bmp", "bmp"},
        {ImageFileFormat::Gif, "gif", "gif"},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.extension);
        QTemporaryDir dir;
        // The base name is just the extension, so pages become 0001.jpg and so on.
        const QString base = dir.filePath(QStringLiteral(".") + QLatin1String(f.extension));
        PageImageOptions options;
        // At 72 dpi an A4 page is 595 × 842 pixels: 210 / 25.4 × 72 = 595.3 and 297 / 25.4 × 72 =
        // 841.9.
        options.dpi = 72;
        const QStringList written = exportPageImages(numberedPages(3), base, f.format, options);
        const QStringList expected = {QStringLiteral("0001."), QStringLiteral("0002."),
                                      QStringLiteral("0003.")};
        ASSERT_EQ(written.size(), 3);
        // The sorted listing must hold exactly the three pages, so no temporary or extra file
        // remains.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                  (QStringList{expected[0] + QLatin1String(f.extension),
                               expected[1] + QLatin1String(f.extension),
                               expected[2] + QLatin1String(f.extension)}));
        for (const QString& file : written) {
            QImageReader reader(file, f.reader);
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), QSize(595, 842)); // A4 at 72 dpi
        }
    }
}

// A page's name taken by a link: in a folder others can place entries in
// (a shared mail folder) the link is replaced and its target stays; in the
// user's own folder it is written through, as any export writes.
TEST(ExportPageImages, ReplacesALinkOthersMayHavePlanted) {
    const struct {
        const char* label;
        mode_t mode;
        bool targetKept;
    } cases[] = {{"world-writable folder", 0777, true}, {"the user's own folder", 0700, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("ferias.jpg"));
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("foto");
        victim.close();
        const QString folder = dir.filePath(QStringLiteral("LC"));
        ASSERT_TRUE(QDir().mkdir(folder));
        // chmod sets the exact mode, which the umask may have narrowed at mkdir.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
        // The link takes the name page 1 will be written to and points at the file outside the
        // folder.
        ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/0001.jpg")));

        exportPageImages(numberedPages(1), folder + QStringLiteral("/.jpg"), ImageFileFormat::Jpeg);

        ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
        // In the open folder the target keeps its bytes and the name becomes a regular file; in
        // the private one the JPEG goes through the link into the target and the link stays.
        EXPECT_EQ(victim.readAll() == "foto", c.targetKept);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/0001.jpg")).isSymLink(), !c.targetKept);
        // Either way the name now reads as a JPEG, through the link or as the new file.
        EXPECT_FALSE(QImageReader(folder + QStringLiteral("/0001.jpg"), "jpeg").read().isNull());
    }
}

} // namespace
