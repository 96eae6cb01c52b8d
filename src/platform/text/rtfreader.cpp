/*
 * Parses RTF bytes in one pass and then rebuilds a QTextDocument from what was collected. A stack
 * of GroupState copies follows the braces, so every property set inside a group is undone when the
 * group closes. Control words change the top state. Plain characters go through text and put,
 * which send them by destination into the font table, the colour table, nowhere, or runs of the
 * current paragraph. Paragraph marks close the current paragraph with the alignment and format
 * then in force, and build writes all paragraphs into the cleared document.
 */
#include "text/cp1252.h"
#include "text/exception.h"
#include "text/rtf.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <vector>

namespace kovrel::text::rtf {

namespace {

// Where characters go: document text, the font table being read, the colour table, or nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Character and paragraph properties and the destination: all scoped to
// the enclosing group.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;
    // Sizes are in half-points as RTF writes them, so 24 is 12 point.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Index into colors_. 0, or any index without a valid colour, leaves the text colour unset.
    int color = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
    // Set by \deff on every open group; \plain restores font to it.
    int defaultFont = -1;

    // \plain: the default character properties.
    void plain() {
        font = defaultFont;
        halfPoints = 24;
        bold = italic = underline = strikeOut = false;
        color = 0;
    }
};

struct Run {
    QString text;
    // Consecutive characters with an equal format share one run.
    QTextCharFormat format;
};

struct Paragraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    std::vector<Run> runs;
    // The character format of the paragraph mark itself. It is applied to the block so an empty
    // paragraph keeps its font and size.
    QTextCharFormat endFormat;
};

// Groups whose text is not document text. Any group that starts with \*
// is skipped as well.
const QSet<QByteArray>& skippedDestinations() {
    // These words are matched before apply tests for Skip, so they switch a group to Skip even
    // inside another destination.
    static const QSet<QByteArray> words = {
        "stylesheet",   "info",
        "pict",         "object",
        "header",       "headerl",
        "headerr",      "headerf",
        "footer",       "footerl",
        "footerr",      "footerf",
        "footnote",     "annotation",
        "listtable",    "listoverridetable",
        "revtbl",       "rsidtbl",
        "generator",    "xmlnstbl",
        "themedata",    "colorschememapping",
        "latentstyles", "datastore",
        "fldinst",      "filetbl",
        "pgdsctbl",     "author",
        "operator",     "title",
        "subject",      "keywords",
        "comment",      "doccomm",
        "nonshppict",   "shp",
        "private",      "atnid",
        "atnauthor",    "bkmkstart",
        "bkmkend",      "txe",
        "xe",           "tc",
        "mmathPr",      "userprops",
    };
    return words;
}

class Reader {
public:
    // Keeps only a reference to rtf, which must stay alive for the whole of run.
    explicit Reader(const QByteArray& rtf) : s_(rtf) {}

    void run(QTextDocument& document) {
        // This base state stays below every group and is never popped. A closing brace at depth
        // one ends the parse, and anything after it is ignored.
        stack_.push_back(GroupState());
        const qsizetype n = s_.size();
        while (pos_ < n) {
            const char c = s_[pos_];
            if (c == '{') {
                ++pos_;
                pendingSkip_ = 0;
                // The new group starts as a copy of its parent's state.
                stack_.push_back(stack_.back());
            } else if (c == '}') {
                ++pos_;
                pendingSkip_ = 0;
                if (stack_.size() == 1)
                    break; // the brace that closes the document
                stack_.pop_back();
            } else if (c == '\\') {
                ++pos_;
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                // Each other byte is one character, decoded through fromCp1252.
                text(fromCp1252(&c, 1));
            }
        }
        // Text after the last paragraph mark is a paragraph of its own.
        if (!current_.runs.empty())
            endParagraph();
        build(document);
    }

private:
    GroupState& state() { return stack_.back(); }

    void controlWord() {
        if (pos_ >= s_.size())
            return;
        const char c = s_[pos_];
        // A non-letter after a backslash is a control symbol, such as \{ or \'xx.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        const QByteArray word = s_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < s_.size() &&
            (s_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(s_[pos_])))) {
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
                ++pos_;
            bool ok = false;
            // Only the first 10 characters are converted. If toInt fails, as for a lone "-" or a
            // value beyond int, the word is applied with no parameter and p is 0.
            param = s_.mid(numberStart, pos_ - numberStart).left(10).toInt(&ok);
            hasParam = ok;
        }
        // One space after a control word is its delimiter, not text.
        if (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
        apply(word, hasParam, param);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QString(QLatin1Char(c)));
            break;
        case '\'': {
            // Two hex characters follow \'. If they are not valid hex they are still consumed and
            // nothing is emitted.
            if (pos_ + 2 <= s_.size()) {
                bool ok = false;
                const char byte = char(s_.mid(pos_, 2).toInt(&ok, 16));
                pos_ += 2;
                if (ok)
                    text(fromCp1252(&byte, 1));
            }
            break;
        }
        case '*':
            // \* makes the group a skipped destination whatever word follows.
            state().destination = Destination::Skip;
            break;
        case '~':
            text(QString(QChar(0xA0)));
            break;
        case '_':
            text(QStringLiteral("-"));
            break;
        case '\r':
        case '\n':
            paragraphMark();
            break;
        default: // \- optional hyphen, \| \: and others: nothing to show
            break;
        }
    }

    void apply(const QByteArray& w, bool hasParam, int p) {
        GroupState& st = state();
        // A toggle is on with no parameter or a nonzero one: \b sets bold and \b0 clears it.
        const bool on = !hasParam || p != 0;
        if (w == "fonttbl") {
            st.destination = Destination::FontTable;
        } else if (w == "colortbl") {
            st.destination = Destination::ColorTable;
            colors_.clear();
            resetColor();
        } else if (skippedDestinations().contains(w)) {
            st.destination = Destination::Skip;
        } else if (w == "bin") {
            // \bin is handled in every destination, so its raw bytes are never read as text or
            // braces.
            pos_ += std::max(0, p); // binary data: never text
        } else if (st.destination == Destination::Skip) {
            return;
        } else if (st.destination == Destination::ColorTable) {
            // Inside the colour table only \red, \green and \blue matter. Each is clamped to
            // 0..255 and marks the entry as set.
            int* channel = w == "red"     ? &red_
                           : w == "green" ? &green_
                           : w == "blue"  ? &blue_
                                          : nullptr;
            if (channel) {
                *channel = std::clamp(p, 0, 255);
                colorSet_ = true;
            }
        } else if (w == "f") {
            // In the font table \f also starts a new entry, whose name put collects up to the
            // semicolon.
            st.font = p;
            if (st.destination == Destination::FontTable) {
                fontNumber_ = p;
                fontName_.clear();
            }
        } else if (st.destination == Destination::FontTable) {
            // Other words inside the font table are ignored.
            return;
        } else if (w == "deff") {
            // Written into every open group, so the default survives when the current group
            // closes. Groups with no font yet take it too.
            for (GroupState& g : stack_) {
                g.defaultFont = p;
                if (g.font < 0)
                    g.font = p;
            }
        } else if (w == "plain") {
            st.plain();
        } else if (w == "fs") {
            // With no parameter or a nonpositive one, the size falls back to 24 half-points.
            st.halfPoints = hasParam && p > 0 ? p : 24;
        } else if (w == "b") {
            st.bold = on;
        } else if (w == "i") {
            st.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" ||
                   w == "ulw" || w == "ulwave" || w == "uldashd" || w == "uldashdd") {
            st.underline = on;
        } else if (w == "ulnone") {
            st.underline = false;
        } else if (w == "strike" || w == "striked") {
            st.strikeOut = on;
        } else if (w == "cf") {
            st.color = p;
        } else if (w == "pard") {
            // \pard resets only alignment, the one paragraph property kept.
            st.alignment = Qt::AlignLeft;
        } else if (w == "ql") {
            st.alignment = Qt::AlignLeft;
        } else if (w == "qr") {
            st.alignment = Qt::AlignRight;
        } else if (w == "qc") {
            st.alignment = Qt::AlignHCenter;
        } else if (w == "qj") {
            st.alignment = Qt::AlignJustify;
        } else if (w == "uc") {
            st.unicodeSkip = std::max(0, p);
        } else if (w == "u") {
            put(QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
            pendingSkip_ = st.unicodeSkip;
        } else if (w == "par" || w == "sect" || w == "page" || w == "row") {
            // Section, page and table-row breaks all become paragraph breaks.
            paragraphMark();
        } else if (w == "line") {
            text(QString(QChar::LineSeparator));
        } else if (w == "tab" || w == "cell") {
            // Table cells are flattened to tab-separated text.
            text(QStringLiteral("\t"));
        } else if (w == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (w == "endash") {
            text(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (w == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            text(QString(QChar(0x201D)));
        }
    }

    // A character of the document's bytes: skipped while it is the
    // fallback of a preceding \uN.
    void text(const QString& t) {
        // Counts down one per character, so a literal byte, a \'xx escape or a symbol such as \~
        // each use up one fallback slot.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        put(t);
    }

    void put(const QString& t) {
        GroupState& st = state();
        switch (st.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            for (QChar c : t) {
                // Font names end at ';'. A name collected with no \f before it is dropped.
                if (c == u';') {
                    if (fontNumber_ >= 0)
                        fonts_.insert(fontNumber_, fontName_.trimmed());
                    fontName_.clear();
                } else {
                    fontName_ += c;
                }
            }
            return;
        case Destination::ColorTable:
            // A ';' ends a colour entry. An entry with no channel words gives an invalid colour,
            // which is how an empty first entry makes index 0 the automatic colour.
            if (t.contains(u';')) {
                colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
                resetColor();
            }
            return;
        case Destination::Text:
            break;
        }
        const QTextCharFormat f = format(st);
        // Text joins the previous run when the formats are equal, which keeps runs few.
        if (!current_.runs.empty() && current_.runs.back().format == f)
            current_.runs.back().text += t;
        else
            current_.runs.push_back({t, f});
    }

    void resetColor() {
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }

    QTextCharFormat format(const GroupState& st) const {
        QTextCharFormat f;
        // An unknown font number falls back to the default font's name. If that is also unknown,
        // no family is set.
        const QString family = fonts_.value(st.font, fonts_.value(st.defaultFont));
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(st.halfPoints / 2.0);
        f.setFontWeight(st.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st.italic);
        f.setFontUnderline(st.underline);
        f.setFontStrikeOut(st.strikeOut);
        if (st.color > 0 && st.color < colors_.size() && colors_[st.color].isValid())
            f.setForeground(colors_[st.color]);
        return f;
    }

    void paragraphMark() {
        // Paragraph marks inside the font table, the colour table or skipped groups are dropped.
        if (state().destination != Destination::Text)
            return;
        endParagraph();
    }

    void endParagraph() {
        // The alignment in force at the mark applies to the whole paragraph, wherever it was set
        // within it.
        current_.alignment = state().alignment;
        current_.endFormat = format(state());
        paragraphs_.push_back(std::move(current_));
        current_ = Paragraph();
    }

    void build(QTextDocument& document) {
        // Cleared first, so read replaces the document's content; with no paragraphs it stays
        // empty.
        document.clear();
        QTextCursor cursor(&document);
        bool first = true;
        for (const Paragraph& p : paragraphs_) {
            QTextBlockFormat bf;
            bf.setAlignment(p.alignment);
            // A cleared document already has one block, so the first paragraph reuses it instead
            // of leaving an extra empty block.
            if (first) {
                cursor.setBlockFormat(bf);
                cursor.setBlockCharFormat(p.endFormat);
            } else {
                cursor.insertBlock(bf, p.endFormat);
            }
            first = false;
            for (const Run& r : p.runs)
                cursor.insertText(r.text, r.format);
        }
    }

    const QByteArray& s_;
    qsizetype pos_ = 0;
    std::vector<GroupState> stack_;
    QHash<int, QString> fonts_;
    int fontNumber_ = -1;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    int pendingSkip_ = 0;
    std::vector<Paragraph> paragraphs_;
    Paragraph current_;
};

} // namespace

// Only the "{\rtf" signature is checked. After that, malformed input is read as far as the
// parser's rules allow.
void read(const QByteArray& rtf, QTextDocument& document) {
    if (!looksLikeRtf(rtf))
        throw EConvertError(QStringLiteral("Invalid RTF document"));
    Reader(rtf).run(document);
}

} // namespace kovrel::text::rtf
