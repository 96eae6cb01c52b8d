#include "db/dataset.h"

#include "db/value.h"

#include "text/format.h"

#include <algorithm>

namespace kovrel::db {

bool isNumericType(FieldType type) {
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
    : dataset_(dataset), index_(index), name_(std::move(name).toUpper()), type_(type), size_(size) {
}

int Field::dataSize() const {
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

QVariant Field::value() const {
    return dataset_->currentValue(index_);
}

bool Field::isNull() const {
    return isNullValue(value());
}

QString Field::asString() const {
    return valueAsString(value(), type_);
}

qint64 Field::asInteger() const {
    return valueAsInteger(value());
}

double Field::asFloat() const {
    return valueAsFloat(value());
}

QDateTime Field::asDateTime() const {
    return valueAsDateTime(value());
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (isNullValue(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"TRUE" || s == u"S" || s == u"SIM" || s == u"1" || s == u"T";
    }
    return v.toBool();
}

QString Field::displayText() const {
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

Field* Dataset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw EInvalidOperation(QStringLiteral("Índice de campo fora dos limites: %1").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

Field* Dataset::findField(const QString& name) const {
    for (const auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return f;
    throw EInvalidOperation(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

static bool valuesMatch(const Field& field, const QVariant& wanted,
                        const Dataset::LocateOptions& options) {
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
    const Qt::CaseSensitivity cs =
        options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options.partialKey)
        return h.startsWith(w, cs);
    return h.compare(w, cs) == 0;
}

bool Dataset::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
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

int Dataset::addListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Dataset::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Dataset::setFields(std::vector<std::unique_ptr<Field>> fields) {
    fields_ = std::move(fields);
}

void Dataset::clearFields() {
    fields_.clear();
}

void Dataset::notify(Change change) {
    // A listener may remove itself while being told.
    const auto copy = listeners_;
    for (const auto& [id, listener] : copy)
        listener(change);
}

// ------------------------------------------------------ BufferedDataset

void BufferedDataset::setColumns(QList<Column> columns) {
    if (active_)
        throw EInvalidOperation(QStringLiteral("Operação não permitida em um conjunto aberto"));
    columns_ = std::move(columns);
}

void BufferedDataset::setData(QList<Column> columns, QList<QVariantList> rows) {
    setColumns(std::move(columns));
    rows_ = std::move(rows);
}

void BufferedDataset::appendRow(QVariantList row) {
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.append(std::move(row));
    if (active_)
        notify(Change::DataChanged);
}

void BufferedDataset::clearRows() {
    rows_.clear();
    if (active_) {
        row_ = -1;
        eof_ = bof_ = true;
        notify(Change::DataChanged);
    }
}

void BufferedDataset::open() {
    if (active_)
        return;
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < columns_.size(); ++i)
        fields.push_back(
            std::make_unique<Field>(this, i, columns_[i].name, columns_[i].type, columns_[i].size));
    setFields(std::move(fields));
    fieldsCreated();
    active_ = true;
    row_ = firstVisible(0, 1);
    eof_ = bof_ = (row_ < 0);
    bof_ = true;
    notify(Change::Opened);
}

void BufferedDataset::close() {
    if (!active_)
        return;
    active_ = false;
    row_ = -1;
    eof_ = bof_ = true;
    clearFields();
    notify(Change::Closed);
}

bool BufferedDataset::accepts(int row) const {
    if (!filter_)
        return true;
    // The filter reads the candidate row through the fields.
    auto* self = const_cast<BufferedDataset*>(this);
    const int saved = self->row_;
    self->row_ = row;
    const bool ok = filter_(*this);
    self->row_ = saved;
    return ok;
}

int BufferedDataset::firstVisible(int from, int step) const {
    for (int r = from; r >= 0 && r < rows_.size(); r += step)
        if (accepts(r))
            return r;
    return -1;
}

void BufferedDataset::first() {
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    row_ = firstVisible(0, 1);
    bof_ = true;
    eof_ = (row_ < 0);
    notify(Change::Scrolled);
}

void BufferedDataset::next() {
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

void BufferedDataset::prior() {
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

void BufferedDataset::last() {
    if (!active_)
        throw EInvalidOperation(QStringLiteral("Conjunto de dados fechado"));
    row_ = firstVisible(static_cast<int>(rows_.size()) - 1, -1);
    eof_ = true;
    bof_ = (row_ < 0);
    notify(Change::Scrolled);
}

int BufferedDataset::recordCount() const {
    if (!active_)
        return 0;
    if (!filter_)
        return static_cast<int>(rows_.size());
    int n = 0;
    for (int r = 0; r < rows_.size(); ++r)
        n += accepts(r) ? 1 : 0;
    return n;
}

int BufferedDataset::recNo() const {
    if (!active_ || row_ < 0)
        return 0;
    if (!filter_)
        return row_ + 1;
    int n = 0;
    for (int r = 0; r <= row_; ++r)
        n += accepts(r) ? 1 : 0;
    return n;
}

Bookmark BufferedDataset::bookmark() const {
    return row_;
}

void BufferedDataset::gotoBookmark(Bookmark bookmark) {
    if (bookmark < 0 || bookmark >= rows_.size())
        throw EInvalidOperation(QStringLiteral("Marcador inválido"));
    row_ = static_cast<int>(bookmark);
    eof_ = bof_ = false;
    notify(Change::Scrolled);
}

void BufferedDataset::setFilter(RecordFilter filter) {
    filter_ = std::move(filter);
    if (active_) {
        row_ = firstVisible(0, 1);
        bof_ = true;
        eof_ = (row_ < 0);
        notify(Change::DataChanged);
    }
}

QVariant BufferedDataset::currentValue(int index) const {
    if (!active_ || row_ < 0 || row_ >= rows_.size())
        return {};
    const QVariantList& r = rows_[row_];
    return index < r.size() ? r[index] : QVariant();
}

} // namespace kovrel::db
