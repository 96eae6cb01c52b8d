#pragma once

#include "report/document/displaylist.h"
#include "report/render/jpeg.h"

#include <QStringList>

namespace kovrel::report {

enum class ImageFileFormat { Jpeg, Bmp, Gif };

struct PageImageOptions {
    double dpi = kPixelsPerInch;
    JpegOptions jpeg;
};

// The file of one page: the four-digit page number goes between the
// given name's base and its extension ("folder/.jpg" gives
// "folder/0001.jpg", "folder/rel.bmp" gives "folder/rel0001.bmp").
QString pageImageFileName(const QString& path, int pageNumber);

// Encodes one rendered page in the given format.
void encodePageImage(const QImage& image, ImageFileFormat format, QIODevice& device,
                     const PageImageOptions& options = {});

// Writes every page as its own image file named by pageImageFileName and
// returns the names written, in page order.
QStringList exportPageImages(const Document& document, const QString& path, ImageFileFormat format,
                             const PageImageOptions& options = {});

} // namespace kovrel::report
