/*
 * Maps the family names reports use to installed families and builds the QFont a text item paints
 * with. The font is sized so that the painter's report-pixel transform brings it back to its
 * nominal size on any device.
 */
#include "report/render/fonts.h"

#include <QPaintDevice>

namespace kovrel::report {

QString substituteFamily(const QString& family) {
    // A blank or whitespace-only family falls back to Liberation Sans. Other names are matched
    // untrimmed, so " Arial" passes through unchanged.
    if (family.trimmed().isEmpty())
        return QStringLiteral("Liberation Sans");
    static const struct {
        const char* name;
        const char* installed;
    } table[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    for (const auto& entry : table) {
        if (family.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.installed);
    }
    return family;
}

QFont reportFont(const FontSpec& fontSpec, const QPaintDevice* device) {
    QFont font(substituteFamily(fontSpec.family));
    const double deviceDpi = device ? device->logicalDpiY() : kPixelsPerInch;
    // Example, with kPixelsPerInch at 96: 10 pt on a 300 dpi printer becomes 3.2 device points,
    // which the painter's 300/96 scale brings back to 10 pt. A null device keeps the size as
    // given.
    font.setPointSizeF(fontSpec.pointSize * kPixelsPerInch / deviceDpi);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace kovrel::report
