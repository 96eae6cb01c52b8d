/*
 * Parses a report expression into a tree of Node values once, in the Expression constructor, and
 * evaluates that tree on demand against the datasets a resolver hands out. Parser is a
 * recursive-descent reader with one cursor over the text; it builds literal, field and copy nodes
 * and stops at the first problem with an EReportError that quotes the whole text and a 1-based
 * position. Evaluation passes Value pairs up the tree so that a field's own text form reaches
 * copy. Each Expression owns its nodes through unique_ptr, so copies deep-clone the tree. The free
 * helpers turn values into text, compare group values and cut substrings.
 */
#include "report/expression.h"

#include "db/dataset.h"
#include "db/fieldkind.h"
#include "report/document/errors.h"
#include "text/format.h"

#include <QDateTime>
#include <vector>

namespace kovrel::report {

// One node of the parsed tree; kind decides which members count: literal for Literal, dataset and
// field for Field (an empty dataset means the report's own), and exactly three args for Copy.
struct Expression::Node {
    enum class Kind { Literal, Field, Copy };
    Kind kind = Kind::Literal;
    QVariant literal;
    QString dataset;
    QString field;
    std::vector<std::unique_ptr<Node>> args;

    // Deep copy that recurses into every argument, so the copy shares no node with its source;
    // Expression's copy constructor and copy assignment rely on it.
    std::unique_ptr<Node> clone() const {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->literal = literal;
        n->dataset = dataset;
        n->field = field;
        for (const auto& a : args)
            n->args.push_back(a->clone());
        return n;
    }
};

namespace {

using Node = Expression::Node;

// A value on its way through the evaluation. A field's value keeps its
// field, so that it turns into text as the field shows it.
struct Value {
    QVariant v;
    const db::Field* field = nullptr;
};

// Every parse and evaluation error goes through here and quotes the whole expression text; it
// never returns, so callers need no value after it.
[[noreturn]] void fail(const QString& text, const QString& why) {
    throw EReportError(QStringLiteral("Expressão inválida '%1': %2").arg(text, why));
}

// pos_ is the single cursor into s_, and each rule leaves it just past what it consumed; nothing
// resets it, so a Parser reads its text once.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    // A whole expression is one primary, and any non-blank text after it is an error: "a b" parses
    // the field a, then fails at position 3.
    std::unique_ptr<Node> parse() {
        auto n = primary();
        skipBlanks();
        if (pos_ < s_.size())
            fail(s_, QStringLiteral("texto a mais na posição %1").arg(pos_ + 1));
        return n;
    }

private:
    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    // Blanks are skipped first, so a token may follow spaces; c is consumed only when it is next,
    // and otherwise the cursor stays after the blanks.
    bool take(QChar c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(QChar c) {
        if (!take(c))
            fail(s_, QStringLiteral("'%1' esperado na posição %2").arg(c).arg(pos_ + 1));
    }
    static bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    // A name is a letter or underscore followed by letters, digits or underscores; an empty match,
    // such as at a quote or a comma, fails with the 1-based position.
    QString identifier() {
        skipBlanks();
        const qsizetype start = pos_;
        if (pos_ < s_.size() && identStart(s_[pos_]))
            while (pos_ < s_.size() && identChar(s_[pos_]))
                ++pos_;
        if (start == pos_)
            fail(s_, QStringLiteral("nome esperado na posição %1").arg(pos_ + 1));
        return s_.mid(start, pos_ - start);
    }

    // The first non-blank character picks the rule: a quote starts a string, a digit or a sign
    // followed at once by a digit starts a number, and anything else must be a name. A name
    // followed by '(' is a call, and only copy (any case) is accepted; otherwise it is a field.
    std::unique_ptr<Node> primary() {
        skipBlanks();
        if (pos_ >= s_.size())
            fail(s_, QStringLiteral("fim inesperado"));
        const QChar c = s_[pos_];
        auto n = std::make_unique<Node>();
        if (c == u'\'') {
            n->literal = stringLiteral();
            return n;
        }
        // A sign counts only with a digit right after it, so -5 is a number while a lone - falls
        // through to identifier and fails there.
        if (c.isDigit() ||
            ((c == u'-' || c == u'+') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
            n->literal = number();
            return n;
        }
        const QString name = identifier();
        if (take(u'(')) {
            if (name.compare(QLatin1String("copy"), Qt::CaseInsensitive) != 0)
                fail(s_, QStringLiteral("função desconhecida %1").arg(name));
            n->kind = Node::Kind::Copy;
            // An empty copy() skips the loop and is rejected by the count check; arguments are
            // primaries themselves, so calls nest, as in copy(copy(a, 1, 5), 2, 3).
            if (!take(u')')) {
                do
                    n->args.push_back(primary());
                while (take(u','));
                expect(u')');
            }
            // Exactly three arguments, so evaluation can index args[0], args[1] and args[2]
            // without checks.
            if (n->args.size() != 3)
                fail(s_, QStringLiteral("copy espera 3 argumentos"));
            return n;
        }
        n->kind = Node::Kind::Field;
        // With a dot the first name is the dataset and the second the field (x.Y); without one,
        // dataset stays empty and the resolver reads that as the report's own dataset.
        if (take(u'.')) {
            n->dataset = name;
            n->field = identifier();
        } else {
            n->field = name;
        }
        return n;
    }

    // Reads from the opening quote to the closing one; a doubled quote inside stands for one
    // quote, so 'it''s' yields it's. Running out of text before a closing quote fails.
    QString stringLiteral() {
        ++pos_; // opening quote
        QString out;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_++];
            if (c == u'\'') {
                if (pos_ < s_.size() && s_[pos_] == u'\'') {
                    out += c;
                    ++pos_;
                    continue;
                }
                return out;
            }
            out += c;
        }
        fail(s_, QStringLiteral("texto sem fim"));
    }

    // An optional sign, digits, and a fraction only when '.' is followed by a digit: "3.5" gives a
    // double, while "3.x" stops at 3 and parse() then fails on the leftover text. An integer too
    // large for qlonglong fails instead of wrapping.
    QVariant number() {
        const qsizetype start = pos_;
        if (s_[pos_] == u'-' || s_[pos_] == u'+')
            ++pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_;
        bool real = false;
        if (pos_ + 1 < s_.size() && s_[pos_] == u'.' && s_[pos_ + 1].isDigit()) {
            real = true;
            ++pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_;
        }
        const QString t = s_.mid(start, pos_ - start);
        if (real)
            return t.toDouble();
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            fail(s_, QStringLiteral("número inválido %1").arg(t));
        return v;
    }

    QString s_;
    qsizetype pos_ = 0;
};

// The field's current value as a QVariant of the type its kind maps to; a null field gives a null
// QVariant, and the Text kind falls through to asString.
QVariant typedValue(const db::Field& field) {
    if (field.isNull())
        return {};
    switch (db::fieldKind(field.dataType())) {
    case db::FieldKind::Integer:
        return field.asInteger();
    case db::FieldKind::Float:
        return field.asFloat();
    case db::FieldKind::DateTime:
        return field.asDateTime();
    case db::FieldKind::Boolean:
        return field.asBoolean();
    case db::FieldKind::Text:
        break;
    }
    return field.asString();
}

// A field's value prints as the field's own asString rather than through the QVariant, so copy
// sees the field's formatting; computed values use expressionValueText.
QString textOf(const Value& value) {
    if (value.field)
        return value.field->asString();
    return expressionValueText(value.v);
}

// Start and count of copy: integer variants pass through, doubles are cut toward zero (2.9 gives
// 2), and anything else must read as an integer after trimming, or copy fails.
qint64 integerOf(const QString& expr, const Value& value) {
    const QVariant& v = value.v;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        return static_cast<qint64>(v.toDouble()); // truncated, as the original
    default: {
        qint64 n = 0;
        try {
            n = text::strToInt64(textOf(value).trimmed());
        } catch (const Exception&) {
            fail(expr, QStringLiteral("número esperado em copy"));
        }
        return n;
    }
    }
}

// Evaluates bottom-up. A missing resolver acts like one that finds nothing, so a field then fails
// as an unknown dataset.
Value evaluateNode(const QString& expr, const Node& n,
                   const Expression::DatasetResolver& datasets) {
    switch (n.kind) {
    case Node::Kind::Literal:
        return {n.literal, nullptr};
    case Node::Kind::Field: {
        db::Dataset* ds = datasets ? datasets(n.dataset) : nullptr;
        if (!ds)
            fail(expr, n.dataset.isEmpty()
                           ? QStringLiteral("o relatório não tem conjunto de dados")
                           : QStringLiteral("conjunto de dados desconhecido %1").arg(n.dataset));
        const db::Field* f = ds->findField(n.field);
        if (!f)
            fail(expr, QStringLiteral("campo desconhecido %1").arg(n.field));
        // The dataset and field are checked before this, so a misspelled name is reported even
        // while no data is open; only then does an inactive or empty dataset give null.
        if (!ds->active() || ds->isEmpty())
            return {};
        return {typedValue(*f), f};
    }
    case Node::Kind::Copy: {
        // Arguments are evaluated left to right, each on its own, and copy then runs on the text
        // of the first.
        const Value s = evaluateNode(expr, *n.args[0], datasets);
        const Value start = evaluateNode(expr, *n.args[1], datasets);
        const Value count = evaluateNode(expr, *n.args[2], datasets);
        return {textCopy(textOf(s), integerOf(expr, start), integerOf(expr, count)), nullptr};
    }
    }
    return {};
}

// Bool counts as a number here, so true and 1 fall in the same group in sameGroupValue.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant& v) {
    return isNumber(v) && v.typeId() != QMetaType::Double;
}

} // namespace

// Blank or all-space text leaves root_ null, an empty expression that evaluates to null; any other
// text must parse, or the error leaves the constructor.
Expression::Expression(const QString& text) : text_(text) {
    if (!text.trimmed().isEmpty())
        root_ = Parser(text).parse();
}

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// The tree is cloned, not shared, because root_ is a unique_ptr.
Expression::Expression(const Expression& other)
    : text_(other.text_), root_(other.root_ ? other.root_->clone() : nullptr) {}

Expression& Expression::operator=(const Expression& other) {
    if (this != &other) {
        text_ = other.text_;
        root_ = other.root_ ? other.root_->clone() : nullptr;
    }
    return *this;
}

// Only the value leaves; the field pointer is dropped, so callers print the result with
// expressionValueText.
QVariant Expression::evaluate(const DatasetResolver& datasets) const {
    if (!root_)
        return {};
    return evaluateNode(text_, *root_, datasets).v;
}

// Null and invalid variants both print as empty; doubles, date-times and dates go through the text
// helpers, bools print True or False, and the rest uses QVariant::toString.
QString expressionValueText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return text::floatToStr(value.toDouble());
    case QMetaType::QDateTime:
        return text::dateTimeToStr(value.toDateTime());
    case QMetaType::QDate:
        return text::dateToStr(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Integers compare as qlonglong to stay exact, and any mix with a double compares as doubles, so 3
// and 3.0 match. Other values need the same type and then equal strings, so the text '3' and the
// number 3 differ.
bool sameGroupValue(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an && bn;
    if (isNumber(a) && isNumber(b)) {
        if (isInteger(a) && isInteger(b))
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.typeId() != b.typeId())
        return false;
    return a.toString() == b.toString();
}

// Trace with s = "abcdef": start 0, count 3 becomes start 1 and gives "abc"; start 5, count 10 is
// capped to the 2 remaining characters and gives "ef"; start 7 or count 0 gives empty.
QString textCopy(const QString& s, qint64 start, qint64 count) {
    if (start < 1)
        start = 1;
    const qint64 len = s.size();
    if (start > len || count < 1)
        return {};
    // Characters from start to the end inclusive; count is capped to it so mid never reads past
    // the text.
    const qint64 rest = len - start + 1;
    return s.mid(static_cast<qsizetype>(start - 1), static_cast<qsizetype>(std::min(count, rest)));
}

} // namespace kovrel::report
