/*
 * Tells what a file holds from at most its first 4096 bytes, and builds the question to ask before
 * a save overwrites a file of a different kind. kindOfContent tries fixed leading signatures
 * first, then the looser dBASE and Paradox header tests, then a text test, and falls back to
 * Other. kindOfFile feeds it the head of a file on disk. replaceQuestion compares that kind with
 * the kind being written and names both through kindName.
 */
#include "files/filekind.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace kovrel::files {

namespace {

// Only this many leading bytes are read, so every test judges the head alone; a binary byte
// further on does not stop a file counting as Text.
constexpr qsizetype kHead = 4096;

quint16 le16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The length is passed explicitly because several signatures contain zero bytes, where a C string
// would end; a head shorter than the signature never matches.
bool startsWith(const QByteArray& head, const char* magic, qsizetype size) {
    return head.size() >= size && std::equal(magic, magic + size, head.constData());
}

// The first byte must be one of the listed values, bytes 2 and 3 must lie in 1..12 and 1..31, and
// the 16-bit value at 8 must be at least 33 and leave 0 or 1 once 1 is taken off and it is divided
// by 32. So 33 and 34 pass ((33-1)%32 is 0, (34-1)%32 is 1), while 35 fails.
bool looksLikeDBase(const QByteArray& h) {
    static const unsigned char versions[] = {0x02, 0x03, 0x30, 0x31, 0x32, 0x43,
                                             0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
    if (h.size() < 32)
        return false;
    const auto v = static_cast<unsigned char>(h[0]);
    if (std::find(std::begin(versions), std::end(versions), v) == std::end(versions))
        return false;
    const int month = static_cast<unsigned char>(h[2]), day = static_cast<unsigned char>(h[3]);
    const quint16 header = le16(h, 8), record = le16(h, 10);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && header >= 33 &&
           (header - 1) % 32 <= 1 && record >= 1;
}

// The 16-bit value at 2 must be a multiple of 0x800: 2048 passes and 3000 does not.
bool looksLikeParadox(const QByteArray& h) {
    if (h.size() < 0x3a)
        return false;
    const quint16 record = le16(h, 0), header = le16(h, 2);
    const int type = static_cast<unsigned char>(h[4]);
    const int blockKb = static_cast<unsigned char>(h[5]);
    const int version = static_cast<unsigned char>(h[0x39]);
    return record > 0 && header > 0 && header % 0x800 == 0 && type <= 8 && blockKb >= 1 &&
           blockKb <= 32 && version >= 3 && version <= 12;
}

// Any zero byte fails, as does any byte below 0x20 other than CR, LF, tab, form feed and 0x1a;
// bytes 0x7f and above pass, so UTF-8 or Latin-1 text counts as Text.
bool isText(const QByteArray& h) {
    for (const char c : h) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != '\f' && u != 0x1a))
            return false;
    }
    return true;
}

// Kinds that replace each other without a question.
FileKind family(FileKind kind) {
    // Emf folds into Wmf, so a save of either over the other asks nothing; every other kind is its
    // own family.
    return kind == FileKind::Emf ? FileKind::Wmf : kind;
}

} // namespace

FileKind kindOfContent(const QByteArray& h) {
    if (h.isEmpty())
        return FileKind::None;
    // Signatures come before the heuristics, so a head with a known signature is never judged by
    // the looser tests; Text comes last and means only that nothing else matched.
    if (startsWith(h, "SQLite format 3\0", 16))
        return FileKind::SQLite;
    if (startsWith(h, "%PDF", 4))
        return FileKind::Pdf;
    if (startsWith(h, "{\\rtf", 5))
        return FileKind::Rtf;
    if (startsWith(h, "<CHECKSUM>", 10))
        return FileKind::QueryDefinition;
    if (startsWith(h, "KVPG", 4))
        return FileKind::PageFile;
    if (startsWith(h, "\xFF\xD8\xFF", 3))
        return FileKind::Jpeg;
    if (startsWith(h, "GIF8", 4))
        return FileKind::Gif;
    if (startsWith(h, "\x89PNG", 4))
        return FileKind::Png;
    if (startsWith(h, "BM", 2) && h.size() >= 14)
        return FileKind::Bmp;
    if (startsWith(h, "\xD7\xCD\xC6\x9A", 4) || startsWith(h, "\x01\x00\x09\x00", 4) ||
        startsWith(h, "\x02\x00\x09\x00", 4))
        return FileKind::Wmf;
    if (startsWith(h, "\x01\x00\x00\x00", 4) && h.size() >= 44 && h.mid(40, 4) == " EMF")
        return FileKind::Emf;
    if (startsWith(h, "PK\x03\x04", 4))
        return FileKind::Zip;
    // The literal is split because a hex escape takes every following hex digit, and E is one, so
    // a single literal would not give these four bytes.
    if (startsWith(h,
                   "\x7F"
                   "ELF",
                   4))
        return FileKind::Executable;
    if (looksLikeDBase(h))
        return FileKind::DBase;
    if (looksLikeParadox(h))
        return FileKind::Paradox;
    if (isText(h))
        return FileKind::Text;
    return FileKind::Other;
}

FileKind kindOfFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file counts as None, the same as an empty one, so replaceQuestion
    // asks nothing for it.
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::None;
    return kindOfContent(f.read(kHead));
}

QString kindName(FileKind kind) {
    switch (kind) {
    case FileKind::None:
        return QStringLiteral("um arquivo vazio");
    case FileKind::Text:
        return QStringLiteral("um arquivo de texto");
    case FileKind::QueryDefinition:
        return QStringLiteral("uma definição de consulta");
    case FileKind::SQLite:
        return QStringLiteral("um banco de dados SQLite");
    case FileKind::DBase:
        return QStringLiteral("uma tabela dBASE");
    case FileKind::Paradox:
        return QStringLiteral("uma tabela Paradox");
    case FileKind::Pdf:
        return QStringLiteral("um documento PDF");
    case FileKind::Rtf:
        return QStringLiteral("um documento RTF");
    case FileKind::PageFile:
        return QStringLiteral("um relatório salvo");
    case FileKind::Jpeg:
        return QStringLiteral("uma imagem JPEG");
    case FileKind::Bmp:
        return QStringLiteral("uma imagem BMP");
    case FileKind::Gif:
        return QStringLiteral("uma imagem GIF");
    case FileKind::Png:
        return QStringLiteral("uma imagem PNG");
    case FileKind::Wmf:
        return QStringLiteral("um metarquivo WMF");
    case FileKind::Emf:
        return QStringLiteral("um metarquivo EMF");
    case FileKind::Zip:
        return QStringLiteral("um arquivo compactado (planilha ou outro)");
    case FileKind::Executable:
        return QStringLiteral("um programa ou biblioteca");
    case FileKind::Other:
        break;
    }
    return QStringLiteral("um arquivo de outro tipo");
}

QString replaceQuestion(const QString& path, FileKind writing) {
    const FileKind there = kindOfFile(path);
    // For example, an existing Emf replaced by a Wmf save yields an empty string.
    if (there == FileKind::None || family(there) == family(writing))
        return {};
    return QStringLiteral("O arquivo \"%1\" já existe e é %2, não %3.\rDeseja substituí-lo?")
        .arg(QDir::toNativeSeparators(path), kindName(there), kindName(writing));
}

} // namespace kovrel::files
