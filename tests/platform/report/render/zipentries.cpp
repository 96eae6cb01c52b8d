/*
 * Reads the entries of a zip archive held in memory. zipEntries finds the end-of-central-directory
 * record, walks the central directory one header at a time, and follows each header to its local
 * header and data. Stored data is kept as it is, and anything else goes through inflateRaw; u16
 * and u32 read little-endian fields at a byte offset.
 */
#include "zipentries.h"

#include <QtEndian>
#include <zlib.h>

namespace {

quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray inflateRaw(const QByteArray& data, qsizetype size) {
    QByteArray out(size, '\0');
    z_stream stream{};
    // A negative window size makes zlib read raw deflate data with no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // There is one Z_FINISH call into a buffer sized from the directory's uncompressed size, so
    // data that ends early or needs more room never reaches Z_STREAM_END, and the entry comes back
    // empty.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QMap<QString, QByteArray> zipEntries(const QByteArray& archive) {
    QMap<QString, QByteArray> entries;
    // The end-of-central-directory record, searched from the end.
    qsizetype end = archive.size() - 22;
    // The record is at least 22 bytes, so the scan starts at the last place it could begin; an
    // archive shorter than that leaves end negative and yields no entries.
    while (end >= 0 && u32(archive, end) != 0x06054b50)
        --end;
    if (end < 0)
        return entries;
    const quint16 count = u16(archive, end + 10);
    qsizetype at = u32(archive, end + 16);
    for (quint16 i = 0; i < count; ++i) {
        // A truncated or mismatched header discards every entry read so far.
        if (at + 46 > archive.size() || u32(archive, at) != 0x02014b50)
            return {};
        const quint16 method = u16(archive, at + 10);
        const quint32 compressed = u32(archive, at + 20);
        const quint32 size = u32(archive, at + 24);
        const quint16 nameLength = u16(archive, at + 28);
        const quint16 extraLength = u16(archive, at + 30);
        const quint16 commentLength = u16(archive, at + 32);
        const quint32 local = u32(archive, at + 42);
        const QString name = QString::fromUtf8(archive.mid(at + 46, nameLength));
        // The data follows the 30-byte local header and that header's own name and extra lengths.
        const qsizetype data = local + 30 + u16(archive, local + 26) + u16(archive, local + 28);
        const QByteArray raw = archive.mid(data, compressed);
        entries.insert(name, method == 0 ? raw : inflateRaw(raw, size));
        // For example, a 10-byte name with no extra field or comment moves at forward by 56.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}
