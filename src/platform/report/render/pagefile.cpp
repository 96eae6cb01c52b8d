#include "report/render/pagefile.h"

#include "report/document/errors.h"
#include "report/render/errors.h"
#include "report/render/outputfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace kovrel::report {

namespace {

constexpr quint32 kSignature = 0x4b565047; // "KVPG"
constexpr quint16 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// Far beyond any real report; a larger count means a damaged file.
constexpr quint32 kMaxCount = 50'000'000;

enum Kind : quint8 { KindText = 1, KindLine = 2, KindRect = 3, KindImage = 4 };

enum FontFlag : quint8 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

QDataStream& operator<<(QDataStream& out, const FontSpec& font) {
    const quint8 flags = (font.bold ? Bold : 0) | (font.italic ? Italic : 0) |
                         (font.underline ? Underline : 0) | (font.strikeOut ? StrikeOut : 0);
    return out << font.family << font.pointSize << flags << font.color;
}

QDataStream& operator>>(QDataStream& in, FontSpec& font) {
    quint8 flags = 0;
    in >> font.family >> font.pointSize >> flags >> font.color;
    font.bold = flags & Bold;
    font.italic = flags & Italic;
    font.underline = flags & Underline;
    font.strikeOut = flags & StrikeOut;
    return in;
}

void write(QDataStream& out, const TextItem& item) {
    out << quint8(KindText) << item.rect << item.text << item.font
        << quint32(item.alignment.toInt()) << item.wordWrap << item.background << qint32(item.band)
        << item.name;
}

void write(QDataStream& out, const LineItem& item) {
    out << quint8(KindLine) << item.from << item.to << item.color << item.width
        << quint8(item.style);
}

void write(QDataStream& out, const RectItem& item) {
    out << quint8(KindRect) << item.rect << item.fill << item.border << item.borderWidth
        << quint8(item.borderStyle) << item.ellipse;
}

void write(QDataStream& out, const ImageItem& item) {
    out << quint8(KindImage) << item.rect << item.image << item.stretch << item.keepAspect;
}

Qt::PenStyle penStyle(quint8 value) {
    return value <= Qt::DashDotDotLine ? static_cast<Qt::PenStyle>(value) : Qt::SolidLine;
}

[[noreturn]] void damaged() {
    throw EReadError(QStringLiteral("O arquivo não é um arquivo de páginas de relatório válido"));
}

Primitive readItem(QDataStream& in) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case KindText: {
        TextItem item;
        quint32 alignment = 0;
        qint32 band = -1;
        in >> item.rect >> item.text >> item.font >> alignment >> item.wordWrap >>
            item.background >> band >> item.name;
        item.alignment = Qt::Alignment::fromInt(static_cast<int>(alignment));
        item.band = band;
        return item;
    }
    case KindLine: {
        LineItem item;
        quint8 style = 0;
        in >> item.from >> item.to >> item.color >> item.width >> style;
        item.style = penStyle(style);
        return item;
    }
    case KindRect: {
        RectItem item;
        quint8 style = 0;
        in >> item.rect >> item.fill >> item.border >> item.borderWidth >> style >> item.ellipse;
        item.borderStyle = penStyle(style);
        return item;
    }
    case KindImage: {
        ImageItem item;
        in >> item.rect >> item.image >> item.stretch >> item.keepAspect;
        return item;
    }
    default:
        damaged();
    }
}

quint32 readCount(QDataStream& in) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxCount)
        damaged();
    return count;
}

} // namespace

void savePageFile(const Document& document, QIODevice& device) {
    QDataStream out(&device);
    out.setVersion(kStreamVersion);
    out << kSignature << kVersion << document.title << quint32(document.pages.size());
    for (const Page& page : document.pages) {
        out << page.size << quint32(page.bands.size());
        for (const BandPlacement& band : page.bands)
            out << band.name << band.rect;
        out << quint32(page.items.size());
        for (const Primitive& primitive : page.items)
            std::visit([&out](const auto& item) { write(out, item); }, primitive);
    }
    if (out.status() != QDataStream::Ok)
        throw EFCreateError(
            QStringLiteral("O arquivo de páginas do relatório não pode ser gravado: %1")
                .arg(device.errorString()));
}

void savePageFile(const Document& document, const QString& path) {
    writeOutputFile(path, [&](QIODevice& device) { savePageFile(document, device); });
}

Document loadPageFile(QIODevice& device) {
    QDataStream in(&device);
    in.setVersion(kStreamVersion);
    quint32 signature = 0;
    quint16 version = 0;
    in >> signature >> version;
    if (in.status() != QDataStream::Ok || signature != kSignature)
        damaged();
    if (version > kVersion)
        throw EReadError(
            QStringLiteral(
                "O arquivo de páginas do relatório foi gravado por uma versão mais nova (%1)")
                .arg(version));
    Document document;
    in >> document.title;
    const quint32 pages = readCount(in);
    for (quint32 p = 0; p < pages; ++p) {
        Page page;
        in >> page.size;
        const quint32 bands = readCount(in);
        for (quint32 b = 0; b < bands; ++b) {
            BandPlacement band;
            in >> band.name >> band.rect;
            if (in.status() != QDataStream::Ok)
                damaged();
            page.bands.push_back(std::move(band));
        }
        const quint32 items = readCount(in);
        for (quint32 i = 0; i < items; ++i) {
            page.items.push_back(readItem(in));
            if (in.status() != QDataStream::Ok)
                damaged();
        }
        document.pages.push_back(std::move(page));
    }
    if (in.status() != QDataStream::Ok)
        damaged();
    return document;
}

Document loadPageFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return loadPageFile(file);
}

} // namespace kovrel::report
