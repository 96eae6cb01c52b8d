#pragma once

#include "report/document/displaylist.h"

#include <QStringList>

class QIODevice;

namespace kovrel::report {

enum class MetafileFormat { Emf, Wmf };

// One page as a Windows metafile: the enhanced format (32-bit records) or
// the placeable 16-bit format, with texts as text records, lines, frames,
// filled areas and images as bitmaps. Raises EFCreateError on failure.
void writeMetafile(const Page& page, MetafileFormat format, QIODevice& device);

// Every page as its own metafile, named by pageImageFileName; returns the
// names written, in page order.
QStringList exportMetafiles(const Document& document, const QString& path, MetafileFormat format);

} // namespace kovrel::report
