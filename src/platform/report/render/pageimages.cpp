/*
 * Writes a document's pages as numbered image files. exportPageImages renders each page with
 * renderPage at the options' dpi and names it with pageImageFileName. It then hands the image to
 * encodePageImage inside writeOutputFile, which sends it to the JPEG, BMP or GIF encoder.
 */
#include "report/render/pageimages.h"

#include "report/render/bmp.h"
#include "report/render/gif.h"
#include "report/render/outputfile.h"
#include "report/render/painter.h"

namespace kovrel::report {

QString pageImageFileName(const QString& path, int pageNumber) {
    // Split at the last dot of the file name itself, not of a folder.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // With "a.b/report" the last dot lies before the last slash, so dot becomes the path's end and
    // the number is appended: "a.b/report0001". The field width is a minimum, so page 12345 keeps
    // all five digits.
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        dot = path.size();
    return path.left(dot) + QStringLiteral("%1").arg(pageNumber, 4, 10, QLatin1Char('0')) +
           path.mid(dot);
}

void encodePageImage(const QImage& image, ImageFileFormat format, QIODevice& device,
                     const PageImageOptions& options) {
    switch (format) {
    case ImageFileFormat::Jpeg:
        encodeJpeg(image, device, options.jpeg);
        break;
    case ImageFileFormat::Bmp:
        encodeBmp(image, device);
        break;
    case ImageFileFormat::Gif:
        encodeGif(image, device);
        break;
    }
}

QStringList exportPageImages(const Document& document, const QString& path, ImageFileFormat format,
                             const PageImageOptions& options) {
    QStringList written;
    for (int i = 0; i < document.pageCount(); ++i) {
        // Pages are numbered from 1, so the page at index 0 is written as 0001.
        const QString name = pageImageFileName(path, i + 1);
        const QImage image = renderPage(document.pages[static_cast<size_t>(i)], options.dpi);
        writeOutputFile(
            name, [&](QIODevice& device) { encodePageImage(image, format, device, options); });
        written << name;
    }
    return written;
}

} // namespace kovrel::report
