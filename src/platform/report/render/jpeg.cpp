/*
 * Compresses a QImage with libjpeg into a QIODevice or a byte array. encodeJpeg picks an input
 * colour space that lets libjpeg read the image's rows in place, and sets up a heap-held
 * destination and error manager. It hands them to compress, which runs libjpeg between a setjmp
 * and its cleanup. Both libjpeg errors and device write failures longjmp back to compress, whose
 * false return becomes an EFCreateError carrying the saved message.
 */
#include "report/render/jpeg.h"

#include "report/render/errors.h"

#include <QBuffer>
#include <QIODevice>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace kovrel::report {

namespace {

// Bytes collected before each write to the device.
constexpr size_t kBufferSize = 64 * 1024;

// libjpeg reports errors through error_exit, which must not return: it
// jumps back to the compressing function, which then raises.
struct ErrorManager {
    // Must stay the first member, because errorExit casts libjpeg's jpeg_error_mgr pointer back to
    // the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    // Filled by errorExit or failWrite before the jump; encodeJpeg puts it in the exception text.
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void outputMessage(j_common_ptr) {} // warnings are not shown

// Destination manager: libjpeg fills a buffer that is handed to the device
// whenever it is full and once at the end.
struct Destination {
    // First member so that info->dest, a jpeg_destination_mgr pointer, can be cast back to
    // Destination.
    jpeg_destination_mgr base;
    QIODevice* device;
    ErrorManager* errors;
    std::array<JOCTET, kBufferSize> buffer;
};

void failWrite(j_compress_ptr info, Destination* destination) {
    // The device's own error string becomes the message, truncated to the buffer. The jump then
    // abandons compression as a libjpeg error would.
    std::snprintf(destination->errors->message, sizeof destination->errors->message, "%s",
                  destination->device->errorString().toLocal8Bit().constData());
    (void)info;
    std::longjmp(destination->errors->jump, 1);
}

void initDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    destination->base.next_output_byte = destination->buffer.data();
    destination->base.free_in_buffer = destination->buffer.size();
}

// libjpeg calls this only when the buffer is full, so the whole buffer is written rather than the
// count still free. Returning TRUE tells libjpeg the space is available again.
boolean emptyOutputBuffer(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    const auto size = static_cast<qint64>(destination->buffer.size());
    if (destination->device->write(reinterpret_cast<const char*>(destination->buffer.data()),
                                   size) != size)
        failWrite(info, destination);
    initDestination(info);
    return TRUE;
}

void termDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    const auto size =
        static_cast<qint64>(destination->buffer.size() - destination->base.free_in_buffer);
    if (size > 0 && destination->device->write(
                        reinterpret_cast<const char*>(destination->buffer.data()), size) != size)
        failWrite(info, destination);
}

// The compressor proper. It holds no object with a destructor, since a
// libjpeg error leaves it through longjmp. Returns false on error.
bool compress(const QImage& image, J_COLOR_SPACE colorSpace, int components,
              const JpegOptions& options, Destination& destination, ErrorManager& errors) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.base.output_message = outputMessage;
    destination.errors = &errors;
    // The direct call returns 0 and compression goes on. A longjmp from errorExit or failWrite
    // returns here with 1, and the struct is destroyed before reporting failure.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    destination.base.init_destination = initDestination;
    destination.base.empty_output_buffer = emptyOutputBuffer;
    destination.base.term_destination = termDestination;
    info.dest = &destination.base;

    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = components;
    info.in_color_space = colorSpace;
    jpeg_set_defaults(&info);
    // Quality is clamped to 0..100, so 120 becomes 100 and -5 becomes 0. TRUE keeps the
    // quantization tables within baseline limits.
    jpeg_set_quality(
        &info, options.quality < 0 ? 0 : (options.quality > 100 ? 100 : options.quality), TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    // Converts dots per metre to dots per inch: 3780 gives about 96.01, written as 96. A zero or
    // out-of-range resolution leaves libjpeg's default density.
    const double dpiX = image.dotsPerMeterX() * 0.0254;
    const double dpiY = image.dotsPerMeterY() * 0.0254;
    if (dpiX >= 1.0 && dpiY >= 1.0 && dpiX < 65536.0 && dpiY < 65536.0) {
        info.density_unit = 1; // dots per inch
        info.X_density = static_cast<UINT16>(std::lround(dpiX));
        info.Y_density = static_cast<UINT16>(std::lround(dpiY));
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

void encodeJpeg(const QImage& image, QIODevice& device, const JpegOptions& options) {
    if (image.isNull())
        throw EFCreateError(QStringLiteral("JPEG: the image is empty"));
    // The rasters are 32-bit; libjpeg-turbo reads them as they lie in
    // memory, without a copy per row.
    QImage source = image;
    J_COLOR_SPACE colorSpace = JCS_RGB;
    int components = 3;
    // Grayscale8 rows are passed as single-channel samples without conversion.
    if (image.format() == QImage::Format_Grayscale8) {
        colorSpace = JCS_GRAYSCALE;
        components = 1;
    } else {
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (image.format() != QImage::Format_RGB32)
            source = image.convertToFormat(QImage::Format_RGB32);
        // On little-endian hosts RGB32 pixels lie in memory as blue, green, red and padding, which
        // the BGRX extension reads as four components.
        colorSpace = JCS_EXT_BGRX;
        components = 4;
#else
        // Without the extension the rows must be packed 3-byte RGB, so any other format is
        // converted.
        if (image.format() != QImage::Format_RGB888)
            source = image.convertToFormat(QImage::Format_RGB888);
#endif
    }
    // Both live on the heap outside compress, whose frame the longjmp leaves without running
    // destructors. The destination also carries the 64 KiB buffer.
    auto destination = std::make_unique<Destination>();
    destination->device = &device;
    auto errors = std::make_unique<ErrorManager>();
    // An error that sets no text still yields a terminated, empty message.
    errors->message[0] = '\0';
    if (!compress(source, colorSpace, components, options, *destination, *errors))
        throw EFCreateError(
            QStringLiteral("JPEG: %1").arg(QString::fromLocal8Bit(errors->message)));
}

QByteArray encodeJpeg(const QImage& image, const JpegOptions& options) {
    // The same encoder writing into an in-memory QBuffer; errors raise exactly as in the device
    // form.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    encodeJpeg(image, buffer, options);
    return bytes;
}

} // namespace kovrel::report
