/*
 * Exercises exportDocument and the helpers that map formats to file filters, extensions and save
 * paths. Each export test loops over exportFormats() and writes into a fresh temporary folder, so
 * any stray file can be counted. Per-page formats are expected to write one numbered file per
 * page, named by pageImageFileName, and the other formats a single file at the given path.
 * Failures from a missing folder, a full disk or an empty document must arrive as EFCreateError
 * and leave the folder as it was. The saveTarget tests fix how a typed name and a chosen filter
 * decide the final path and format, with or without a restricted list of offered formats.
 */
#include "documents.h"
#include "files/ioerror.h"
#include "report/preview/previewdialogs.h"
#include "report/render/errors.h"
#include "report/render/exportformat.h"
#include "report/render/pageimages.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

TEST(ExportDocument, EveryFormatWritesItsFilesOrFailsCleanly) {
    Document document = everyPrimitiveDocument();
    // For per-page formats the test lists files 1 and 2 and then demands the folder hold exactly
    // that many, so the document must export as two pages.
    document.pages.push_back(twoBands());
    for (const ExportFormat format : exportFormats()) {
        const QString extension = exportExtension(format);
        SCOPED_TRACE(extension.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.") + extension);
        exportDocument(document, format, path);
        const QStringList files = isPerPageFormat(format) ? QStringList{pageImageFileName(path, 1),
                                                                        pageImageFileName(path, 2)}
                                                          : QStringList{path};
        for (const QString& file : files)
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
        // QDir::Hidden is included so that a dot-named temporary file would also be counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), files.size())
            << "no temporary left behind";

        // The missing subfolder does not exist, so opening the output fails, and this must surface
        // as EFCreateError for every format.
        EXPECT_THROW(exportDocument(document, format,
                                    dir.filePath(QStringLiteral("missing/out.") + extension)),
                     EFCreateError);
    }
}

// Every format saved again on a disk that fills up: the files there
// before stay byte for byte, no temporary file is left, and the error
// gives the system's reason.
TEST(ExportDocument, EveryFormatOnAFullDiskKeepsTheOldFiles) {
    Document document = everyPrimitiveDocument();
    document.pages.push_back(twoBands());
    for (const ExportFormat format : exportFormats()) {
        const QString extension = exportExtension(format);
        SCOPED_TRACE(extension.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.") + extension);
        exportDocument(document, format, path);
        // Snapshot of the names and bytes written by the first export, to compare after the failed
        // second one.
        const QStringList before = kovrel::testing::folderEntries(dir.path());
        QList<QByteArray> contents;
        for (const QString& file : before)
            contents << kovrel::testing::fileBytes(dir.filePath(file));
        QString error;
        {
            // The FullDisk guard is destroyed at the end of this block, before the folder is read
            // back below.
            kovrel::testing::FullDisk full(100);
            // If the export completes, error stays empty, which the check below rejects.
            try {
                exportDocument(document, format, path);
            } catch (const EFCreateError& e) {
                error = e.message();
            }
        }
        // The message must begin with the Portuguese prefix and include the system's text for
        // EFBIG, the errno for a file too large.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Não foi possível")) &&
                    error.contains(kovrel::files::ioErrorText(EFBIG)))
            << error.toStdString();
        // The same entries as before mean no temporary file remained and no old file vanished; the
        // byte comparison then shows each old file untouched.
        EXPECT_EQ(kovrel::testing::folderEntries(dir.path()), before);
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ(kovrel::testing::fileBytes(dir.filePath(before[i])), contents[i])
                << before[i].toStdString();
    }
}

TEST(ExportDocument, ADocumentWithoutPagesWritesNothingInAnyFormat) {
    // A default Document has no pages.
    const Document empty;
    for (const ExportFormat format : exportFormats()) {
        const QString extension = exportExtension(format);
        SCOPED_TRACE(extension.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.") + extension);
        try {
            exportDocument(empty, format, path);
            // Reaching this line means the export returned normally, which fails the test.
            ADD_FAILURE() << "exported";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O relatório não tem páginas")))
                << e.message().toStdString();
        }
        // No file of any kind may be created, not even an empty or temporary one.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(ExportFormats, FiltersAndExtensionsNameTheirFormat) {
    for (const ExportFormat format : exportFormats()) {
        // A format's filter string maps back to the format, and so does a path ending in its
        // extension written in capitals, so extension matching ignores case.
        EXPECT_EQ(exportFormatForFilter(exportFilter(format)), format);
        EXPECT_EQ(exportFormatForFile(QStringLiteral("a/b.") + exportExtension(format).toUpper()),
                  format);
    }
    EXPECT_EQ(exportFilter(ExportFormat::Pdf), QStringLiteral("Documento PDF (*.pdf)"));
    // .htm and .jpeg are accepted as alternate extensions, while .doc maps to no format.
    EXPECT_EQ(exportFormatForFile(QStringLiteral("x.htm")), ExportFormat::Html);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("x.jpeg")), ExportFormat::Jpeg);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("x.doc")), std::nullopt);
    EXPECT_EQ(withExtension(QStringLiteral("/tmp/a"), ExportFormat::Excel),
              QStringLiteral("/tmp/a.xlsx"));
    // The extension of another format is replaced.
    EXPECT_EQ(withExtension(QStringLiteral("/tmp/a.txt"), ExportFormat::Pdf),
              QStringLiteral("/tmp/a.pdf"));
    // An extension that already names the format is kept exactly as typed, in its case.
    EXPECT_EQ(withExtension(QStringLiteral("/tmp/a.HTM"), ExportFormat::Html),
              QStringLiteral("/tmp/a.HTM"));
}

TEST(ExportFormats, SaveTakesATypedExtensionBeforeTheFilter) {
    struct Case {
        const char* typed;
        ExportFormat filter;
        const char* path;
        ExportFormat format;
    };
    // Each case reads: name typed, filter chosen, path expected, format expected. A typed
    // extension that names a known format wins over the filter, as .pdf under the page-file filter
    // does.
    const Case cases[] = {
        {"/tmp/plain.pdf", ExportFormat::PageFile, "/tmp/plain.pdf", ExportFormat::Pdf},
        {"/tmp/a.HTM", ExportFormat::Excel, "/tmp/a.HTM", ExportFormat::Html},
        {"/tmp/a.kvp", ExportFormat::Pdf, "/tmp/a.kvp", ExportFormat::PageFile},
        {"/tmp/a", ExportFormat::Csv, "/tmp/a.csv", ExportFormat::Csv},
        // An extension that names no format is no format's name: the
        // chosen filter's extension follows it.
        {"/tmp/a.doc", ExportFormat::Rtf, "/tmp/a.doc.rtf", ExportFormat::Rtf},
        {"/tmp/report.xls", ExportFormat::Excel, "/tmp/report.xls.xlsx", ExportFormat::Excel},
        {"/tmp/report.doc", ExportFormat::PageFile, "/tmp/report.doc.kvp", ExportFormat::PageFile},
        {"/tmp/rel.2013", ExportFormat::Pdf, "/tmp/rel.2013.pdf", ExportFormat::Pdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const SaveTarget target = saveTarget(QString::fromUtf8(c.typed), exportFilter(c.filter));
        EXPECT_EQ(target.path, QString::fromUtf8(c.path));
        EXPECT_EQ(target.format, c.format);
    }
}

// The designer's reports save as metafiles among others, not as PDF: a
// name typed with ".pdf" under the metafile filter becomes the metafile's
// name, not "compras.pdf0001.wmf".
TEST(ExportFormats, AnotherFormatsExtensionIsReplaced) {
    // Six formats, none of them PDF. Since PDF is not offered, .pdf counts as another format's
    // extension and is replaced rather than kept.
    const std::vector<ExportFormat> designer = {ExportFormat::Wmf,   ExportFormat::Rtf,
                                                ExportFormat::Excel, ExportFormat::Text,
                                                ExportFormat::Html,  ExportFormat::Csv};
    const SaveTarget target =
        saveTarget(QStringLiteral("/tmp/compras.pdf"), exportFilter(ExportFormat::Wmf), designer);
    EXPECT_EQ(target.format, ExportFormat::Wmf);
    EXPECT_EQ(target.path, QStringLiteral("/tmp/compras.wmf"));
    // Per-page naming then inserts the four-digit page number before the replaced extension.
    EXPECT_EQ(pageImageFileName(target.path, 1), QStringLiteral("/tmp/compras0001.wmf"));
}

// A report that carries only some filters: a typed extension of another
// format does not pick it; the chosen filter's format is written instead,
// under its own extension.
TEST(ExportFormats, SaveKeepsToTheOfferedFormats) {
    const std::vector<ExportFormat> offered = {ExportFormat::Rtf, ExportFormat::Csv};
    struct Case {
        const char* typed;
        ExportFormat filter;
        const char* path;
        ExportFormat format;
    };
    // With only Rtf and Csv offered, a typed .csv still picks Csv over the Rtf filter. .pdf and
    // .PDF are replaced by the filter's extension, and .doc is kept with the extension appended.
    // The Pdf filter, which is not offered, yields Rtf.
    const Case cases[] = {
        {"/tmp/a.csv", ExportFormat::Rtf, "/tmp/a.csv", ExportFormat::Csv},
        {"/tmp/a.pdf", ExportFormat::Rtf, "/tmp/a.rtf", ExportFormat::Rtf},
        {"/tmp/rel.2013.PDF", ExportFormat::Csv, "/tmp/rel.2013.csv", ExportFormat::Csv},
        {"/tmp/a.doc", ExportFormat::Csv, "/tmp/a.doc.csv", ExportFormat::Csv},
        {"/tmp/a", ExportFormat::Csv, "/tmp/a.csv", ExportFormat::Csv},
        {"/tmp/a", ExportFormat::Pdf, "/tmp/a.rtf", ExportFormat::Rtf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const SaveTarget target =
            saveTarget(QString::fromUtf8(c.typed), exportFilter(c.filter), offered);
        EXPECT_EQ(target.path, QString::fromUtf8(c.path));
        EXPECT_EQ(target.format, c.format);
    }
}

} // namespace
