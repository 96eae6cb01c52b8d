#include "db/dataset.h"

#include "text/format.h"

#include <algorithm>

namespace kovrel::db {

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bytes:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- Field

Field::Field(Dataset* dataset, int index, QString name, FieldType type, int size)
    : dataset_(dataset), index_(index), name_(std::move(name).toUpper()), type_(type), size_(size)
{
}

int Field::dataSize() const
{
    switch (type_) {
    case FieldType::String:
        return size_ + 1;
    case FieldType::Smallint:
    case FieldType::Word:
    case FieldType::Boolean:
        return 2;
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
        return 4;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::DateTime:
        return 8;
    default:
        return size_;
    }
}

QVariant Field::value() const
{
    return dataset_->currentValue(index_);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return v.isNull() || !v.isValid();
}

static bool isDateType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return {};
    if (isDateType(type_) || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime dt = asDateTime();
        if (type_ == FieldType::Date)
            return text::dateToStr(dt.date());
        if (type_ == FieldType::Time)
            return text::formatDateTime(text::formatSettings().longTimeFormat, dt);
        return text::dateTimeToStr(dt);
    }
    if (v.typeId() == QMetaType::Double || type_ == FieldType::Float ||
        type_ == FieldType::Currency) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return text::floatToStr(d);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
        return text::roundHalfEven(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        return text::strToInt64(v.toString());
    }
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toDouble();
    case QMetaType::QDateTime:
        return text::toDelphiDateTime(v.toDateTime());
    case QMetaType::QDate:
        return text::toDelphiDateTime(v.toDate().startOfDay());
    default:
        return text::strToFloat(v.toString());
    }
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::Double:
        return text::fromDelphiDateTime(v.toDouble());
    default: {
        const QString s = v.toString();
        // Stored dates are ISO text; anything else is read as the user would type it.
        QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
        if (!iso.isValid())
            iso = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (iso.isValid())
            return iso;
        return text::strToDateTime(s);
    }
    }
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"TRUE" || s == u"S" || s == u"SIM" || s == u"1" || s == u"T";
    }
    return v.toBool();
}

QString Field::displayText() const
{
    if (isNull())
        return {};
    if (!displayFormat_.isEmpty()) {
        if (isNumericType(type_))
            return text::formatFloat(displayFormat_, asFloat());
        if (isDateType(type_))
            return text::formatDateTime(displayFormat_, asDateTime());
    }
    return asString();
}

// -------------------------------------------------------------- Dataset

Dataset::~Dataset() = default;

Field* Dataset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw EInvalidOperation(QStringLiteral("Índice de campo fora dos limites: %1").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

Field* Dataset::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw EInvalidOperation(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

static bool valuesMatch(const Field& field, const QVariant& wanted,
                        const Dataset::LocateOptions& options)
{
    const QVariant have = field.value();
    const bool haveNull = have.isNull() || !have.isValid();
    const bool wantNull = wanted.isNull() || !wanted.isValid();
    if (haveNull || wantNull)
        return haveNull && wantNull;
    if (isNumericType(field.dataType()) && !options.partialKey) {
        bool ok = false;
        const double w = wanted.toDouble(&ok);
        if (ok)
            return field.asFloat() == w;
    }
    const QString h = field.asString();
    const QString w = wanted.toString();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options.partialKey)
        return h.startsWith(w, cs);
    return h.compare(w, cs) == 0;
}

bool Dataset::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options)
{
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EInvalidOperation(QStringLiteral("Locate: número de campos e valores difere"));
    std::vector<Field*> fields;
    for (const QString& n : names)
        fields.push_back(fieldByName(n.trimmed()));
    if (!active())
        return false;
    const Bookmark start = bookmark();
    for (first(); !eof(); next()) {
        bool all = true;
        for (size_t i = 0; i < fields.size() && all; ++i)
            all = valuesMatch(*fields[i], values[static_cast<int>(i)], options);
        if (all) {
            notify(Change::Scrolled);
            return true;
        }
    }
    if (start >= 0)
        gotoBookmark(start);
    return false;
}

int Dataset::addListener(Listener listener)
{
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Dataset::removeListener(int id)
{
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Dataset::setFields(std::vector<std::unique_ptr<Field>> fields)
{
    fields_ = std::move(fields);
}

void Dataset::clearFields()
{
    fields_.clear();
}

void Dataset::notify(Change change)
{
    // A listener may remove itself while being told.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy)
        listener(change);
}

// -------------------------------------------------------- MemoryDataset

MemoryDataset::MemoryDataset(QList<Column> columns, QList<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

void MemoryDataset::setColumns(QList<Column> columns)
{
    if (active_)
        throw EInvalidOperation(QStringLiteral("Operação não permitida em um conjunto aberto"));
    columns_ = std::move(columns);
}

void MemoryDataset::appendRow(QVariantList row)
{
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.append(std::move(row));
    if (active_)
        notify(Change::DataChanged);
}

void MemoryDataset::clearRows()
{
    rows_.clear();
    if (active_) {
        row_ = -1;
        eof_ = bof_ = true;
        notify(Change::DataChanged);
    }
}

void MemoryDataset::open()
{
    if (active_)
        return;
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < columns_.size(); ++i)
        fields.push_back(
            std::make_unique<Field>(this, i, columns_[i].name, columns_[i].type, columns_[i].size));
    setFields(std::move(fields));
    active_ = true;
    row_ = firstVisible(0, 1);
    eof_ = bof_ = (row_ < 0);
    bof_ = true;
    notify(Change::Opened);
}

void MemoryDataset::close()
{
    if (!active_)
        return;
    active_ = false;
    row_ = -1;
    eof_ = bof_ = true;
    clearFields();
    notify(Change::Closed);
}

bool MemoryDataset::accepts(int row) const
{
    if (!filter_)
        return true;
    // The filter reads the candidate row through the fields.
    auto* self = const_cast<MemoryDataset*>(this);
    const int saved = self->row_;
    self->row_ = row;
    const bool ok = filter_(*this);
    self->row_ = saved;
    return ok;
}

int MemoryDataset::firstVisible(int from, int step) const
{
    for (int r = from; r >= 0 && r < rows_.size(); r += step)
        if (accepts(r))
            return r;
    return -1;
}

void MemoryDataset::first()
{
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    row_ = firstVisible(0, 1);
    bof_ = true;
    eof_ = (row_ < 0);
    notify(Change::Scrolled);
}

void MemoryDataset::next()
{
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    if (eof_)
        return;
    const int n = firstVisible(row_ + 1, 1);
    bof_ = false;
    if (n < 0) {
        eof_ = true; // stays on the last record, as the original
    } else {
        row_ = n;
    }
    notify(Change::Scrolled);
}

void MemoryDataset::prior()
{
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    if (row_ < 0)
        return;
    const int p = firstVisible(row_ - 1, -1);
    eof_ = false;
    if (p < 0) {
        bof_ = true;
    } else {
        row_ = p;
        bof_ = false;
    }
    notify(Change::Scrolled);
}

void MemoryDataset::last()
{
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    row_ = firstVisible(static_cast<int>(rows_.size()) - 1, -1);
    eof_ = true;
    bof_ = (row_ < 0);
    notify(Change::Scrolled);
}

int MemoryDataset::recordCount() const
{
    if (!active_)
        return 0;
    if (!filter_)
        return static_cast<int>(rows_.size());
    int n = 0;
    for (int r = 0; r < rows_.size(); ++r)
        n += accepts(r) ? 1 : 0;
    return n;
}

int MemoryDataset::recNo() const
{
    if (!active_ || row_ < 0)
        return 0;
    if (!filter_)
        return row_ + 1;
    int n = 0;
    for (int r = 0; r <= row_; ++r)
        n += accepts(r) ? 1 : 0;
    return n;
}

Bookmark MemoryDataset::bookmark() const
{
    return row_;
}

void MemoryDataset::gotoBookmark(Bookmark bookmark)
{
    if (bookmark < 0 || bookmark >= rows_.size())
        throw EInvalidOperation(QStringLiteral("Marcador inválido"));
    row_ = static_cast<int>(bookmark);
    eof_ = bof_ = false;
    notify(Change::Scrolled);
}

void MemoryDataset::setFilter(RecordFilter filter)
{
    filter_ = std::move(filter);
    if (active_) {
        row_ = firstVisible(0, 1);
        bof_ = true;
        eof_ = (row_ < 0);
        notify(Change::DataChanged);
    }
}

QVariant MemoryDataset::currentValue(int index) const
{
    if (!active_ || row_ < 0 || row_ >= rows_.size())
        return {};
    const QVariantList& r = rows_[row_];
    return index < r.size() ? r[index] : QVariant();
}

} // namespace kovrel::db
