#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace kovrel::db {
class Dataset;
}

namespace kovrel::report {

// The report's expression language, as group breaks and expression
// controls use it:
//   qConsulta.FIELD          the field FIELD of the dataset named qConsulta
//   FIELD                    a field of the report's own dataset
//   copy(s, start, count)    a piece of a text, 1-based, clamped as the
//                            original's Copy (start < 1 counts as 1; past
//                            the end or count < 1 gives '')
//   'text', 12, 3.5          literals
// Names of datasets, fields and functions ignore case. A value is a null
// QVariant (database NULL), a number (qint64 or double), a text or a
// date-time (QDateTime).
class Expression {
public:
    // Finds a dataset by the name an expression uses; an empty name asks
    // for the report's own dataset. Null when there is none.
    using DatasetResolver = std::function<db::Dataset*(const QString& name)>;

    Expression();
    // Parses the text; raises EReportError when it does not parse.
    explicit Expression(const QString& text);
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const QString& text() const { return text_; }
    bool isEmpty() const { return !root_; }

    // The value on the datasets' current records. An unknown dataset or
    // field raises EReportError. An empty expression gives null.
    QVariant evaluate(const DatasetResolver& datasets) const;

    struct Node;

private:
    QString text_;
    std::unique_ptr<Node> root_;
};

// The text a value prints as: numbers in general format, date-times as
// DateTimeToStr, null as ''.
QString expressionValueText(const QVariant& value);

// Typed equality of two successive group values: numbers compare by
// value, texts exactly, date-times by instant, null equals only null.
bool sameGroupValue(const QVariant& a, const QVariant& b);

// Copy(s, start, count) with the original's 1-based clamping.
QString textCopy(const QString& s, qint64 start, qint64 count);

} // namespace kovrel::report
