/*
 * Writes a QTextDocument as RTF bytes in code page 1252, and recognises RTF input by its opening
 * bytes. Writer walks each block and fragment of the document. It turns each run's resolved format
 * into a full \plain control group and each run's text into escaped bytes. While it does this,
 * style() adds each new font family and colour to the tables that the runs refer to by index.
 * run() writes the header, font table and colour table only once the body is complete, so the
 * tables hold every entry the body uses.
 */
#include "text/cp1252.h"
#include "text/rtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace kovrel::text::rtf {

namespace {

// What the writer keeps of a character format, resolved against the
// document's default font so that every run is written in full.
struct RunStyle {
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color; // invalid: automatic
};

RunStyle styleOf(const QTextCharFormat& format, const QFont& defaultFont) {
    const QFont font = format.font().resolve(defaultFont);
    RunStyle s;
    s.family = font.family();
    // A font sized in pixels has no positive point size, so 12 points is assumed. Sizes are
    // written in half-points, e.g. 10.5 pt gives 21.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    s.halfPoints = qRound(points * 2);
    // Demi-bold and any heavier weight is written as bold.
    s.bold = font.weight() >= QFont::DemiBold;
    s.italic = font.italic();
    s.underline = font.underline();
    s.strikeOut = font.strikeOut();
    // Only an explicitly set, non-empty foreground brush gives a colour. Otherwise the run keeps
    // the automatic colour, which is table entry 0.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        s.color = format.foreground().color();
    return s;
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {
        // Font 0 is the document's default family, matching \deff0 in the header. Colour 0 is the
        // empty entry that \colortbl starts with.
        fonts_.append(doc_.defaultFont().family());
        colors_.append(QColor()); // entry 0: automatic
    }

    QByteArray run() {
        QByteArray body;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            // Each paragraph starts from \pard, so alignment from the previous paragraph never
            // carries over.
            body += "\\pard";
            body += alignment(block.blockFormat().alignment());
            bool any = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                body += style(styleOf(fragment.charFormat(), doc_.defaultFont()));
                // The space ends the last control word, so text that begins with a letter or digit
                // is not read as part of it.
                body += ' ';
                body += escape(fragment.text());
                any = true;
            }
            if (!any) {
                // An empty paragraph keeps its character format (its height).
                body += style(styleOf(block.charFormat(), doc_.defaultFont()));
            }
            body += "\\par\r\n";
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            out += escape(fonts_[i]);
            out += ";}";
        }
        out += "}\r\n{\\colortbl ;";
        // Starts at 1 because entry 0 is the automatic colour, already written as the bare ';'
        // above.
        for (int i = 1; i < colors_.size(); ++i) {
            const QColor& c = colors_[i];
            out += "\\red" + QByteArray::number(c.red()) + "\\green" +
                   QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
        }
        out += "}\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    static QByteArray alignment(Qt::Alignment a) {
        // The checks run in this order, so a value with both the centre and justify bits becomes
        // \qc. A value with none of these bits is left-aligned.
        if (a & Qt::AlignHCenter)
            return "\\qc";
        if (a & Qt::AlignJustify)
            return "\\qj";
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return "\\qr";
        return "\\ql";
    }

    QByteArray style(const RunStyle& s) {
        qsizetype font = fonts_.indexOf(s.family);
        if (font < 0) {
            font = fonts_.size();
            fonts_.append(s.family);
        }
        qsizetype color = 0;
        if (s.color.isValid()) {
            // rgb() drops the alpha channel, so colours that differ only in transparency share one
            // table entry.
            const QColor opaque = QColor(s.color.rgb());
            // The search starts at 1, so the invalid automatic entry is never matched.
            color = colors_.indexOf(opaque, 1);
            if (color < 0) {
                color = colors_.size();
                colors_.append(opaque);
            }
        }
        // \plain resets every character property first, so each run is written in full and depends
        // on nothing from the run before it.
        QByteArray out = "\\plain\\f" + QByteArray::number(font) + "\\fs" +
                         QByteArray::number(s.halfPoints) + "\\cf" + QByteArray::number(color);
        if (s.bold)
            out += "\\b";
        if (s.italic)
            out += "\\i";
        if (s.underline)
            out += "\\ul";
        if (s.strikeOut)
            out += "\\strike";
        return out;
    }

    static QByteArray escape(const QString& text) {
        QByteArray out;
        out.reserve(text.size());
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += char(u);
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator) {
                out += "\\line ";
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                // No text for control characters and embedded objects.
            } else if (u < 0x80) {
                out += char(u);
            } else {
                const QByteArray b = toCp1252(QString(c));
                if (b != "?") {
                    // A code-page byte is written as \' followed by two lowercase hex digits, e.g.
                    // byte 0xE9 becomes \'e9.
                    out += "\\'" + QByteArray::number(uchar(b[0]), 16).rightJustified(2, '0');
                } else {
                    out += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
        }
        return out;
    }

    const QTextDocument& doc_;
    QStringList fonts_;
    QList<QColor> colors_;
};

} // namespace

QByteArray write(const QTextDocument& document) {
    // Each call uses a new Writer, so the font and colour tables never carry over from one
    // document to the next.
    return Writer(document).run();
}

bool looksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    // Leading blanks and line breaks are skipped. Empty or all-blank input, or fewer than five
    // bytes left after them, gives false.
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

} // namespace kovrel::text::rtf
