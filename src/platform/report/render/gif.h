#pragma once

#include <QImage>

class QIODevice;

namespace kovrel::report {

// Writes a GIF89a image through giflib. A page of at most 256 colours keeps
// them exactly; a richer one is reduced to a 256-colour palette by
// giflib's median-cut quantizer. Raises EFCreateError on failure.
void encodeGif(const QImage& image, QIODevice& device);

} // namespace kovrel::report
