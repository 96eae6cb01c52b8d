#include "text/cp1252.h"

#include <array>
#include <iconv.h>

namespace kovrel::text {

namespace {

// The code page as two tables, built once through iconv. The five bytes
// that Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the
// control characters of the same number, as Windows does, so every byte
// survives a round trip.
class Cp1252Tables {
public:
    Cp1252Tables() {
        for (int b = 0; b < 256; ++b)
            decode_[size_t(b)] = char16_t(b);
        iconv_t cd = iconv_open("UTF-16LE", "CP1252");
        if (cd != iconv_t(-1)) {
            for (int b = 0x80; b < 0xA0; ++b) {
                char in = char(b);
                char16_t outChar = 0;
                char* inPtr = &in;
                size_t inLeft = 1;
                char* outPtr = reinterpret_cast<char*>(&outChar);
                size_t outLeft = sizeof outChar;
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 0)
                    decode_[size_t(b)] = outChar;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            iconv_close(cd);
        }
        for (int b = 0x80; b < 0xA0; ++b)
            if (decode_[size_t(b)] >= 0x100)
                high_[size_t(b - 0x80)] = decode_[size_t(b)];
    }

    char16_t decode(unsigned char b) const { return decode_[b]; }

    char encode(char16_t c) const {
        if (c < 0x100) {
            // A Latin-1 code point between 0x80 and 0x9F is only itself when
            // the code page leaves that byte undefined.
            if (c >= 0x80 && c < 0xA0 && decode_[c] != c)
                return '?';
            return char(c);
        }
        for (size_t i = 0; i < high_.size(); ++i)
            if (high_[i] == c)
                return char(0x80 + i);
        return '?';
    }

private:
    std::array<char16_t, 256> decode_{};
    std::array<char16_t, 32> high_{};
};

const Cp1252Tables& tables() {
    static const Cp1252Tables t;
    return t;
}

} // namespace

QByteArray toCp1252(const QString& text) {
    const Cp1252Tables& t = tables();
    bool combining = false;
    for (QChar c : text)
        if (c.unicode() >= 0x300) {
            combining = true;
            break;
        }
    const QString composed = combining ? text.normalized(QString::NormalizationForm_C) : text;
    QByteArray out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed[i];
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(t.encode(c.unicode()));
    }
    return out;
}

QString fromCp1252(const char* bytes, qsizetype length) {
    const Cp1252Tables& t = tables();
    QString out(length, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < length; ++i)
        d[i] = QChar(t.decode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}

} // namespace kovrel::text
