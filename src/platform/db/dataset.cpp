/*
 * Implements the field, the cursor base and the in-memory cursor declared in dataset.h. A Field
 * holds no value of its own: each read goes through Dataset::currentValue for the dataset's
 * current row, so moving the cursor changes what every field returns. Dataset keeps the field
 * index by name and the listener list, and holds notices back while controls are disabled.
 * BufferedDataset keeps rows, one stamp per row and an optional filter; the filter runs with the
 * cursor moved onto each candidate row, and the list of passing rows is cached until the rows or
 * the filter change. Columns must be set before open(), which builds the fields from them.
 */
#include "db/dataset.h"

#include "db/value.h"

#include "text/format.h"

#include <algorithm>
#include <atomic>

namespace kovrel::db {

namespace {

// A process-wide counter, atomic so datasets on different threads never get the same stamp; the
// first value handed out is 1, which leaves 0 free for rows that cannot say.
quint64 newStamp() {
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

// ---------------------------------------------------------------- Field

Field::Field(Dataset* dataset, int index, QString name, FieldType type, int size)
    : dataset_(dataset), index_(index), name_(std::move(name).toUpper()), type_(type), size_(size) {
}

// For example a String of size 40 reports 41 and an Integer reports 4 whatever size it was given;
// types not listed report size_ unchanged.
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
    // Text is true only for the listed words after trimming and upper-casing, so " sim " is true
    // and "yes" or "N" are false; other types use QVariant's own conversion.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"TRUE" || s == u"S" || s == u"SIM" || s == u"1" || s == u"T";
    }
    return v.toBool();
}

QString Field::displayText() const {
    return displayTextOf(value());
}

QString Field::displayTextOf(const QVariant& v) const {
    return db::displayTextOf(type_, v, displayFormat_);
}

// -------------------------------------------------------------- Dataset

Dataset::~Dataset() = default;

Field* Dataset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw EInvalidOperation(QStringLiteral("Índice de campo fora dos limites: %1").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

Field* Dataset::findField(const QString& name) const {
    // Callers mostly spell names in upper case already.
    if (Field* f = byName_.value(name))
        return f;
    // Names are keyed upper-case because Field's constructor upper-cases them, so "valor" misses
    // on the first lookup and finds VALOR here.
    return byName_.value(name.toUpper());
}

Field* Dataset::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return f;
    throw EInvalidOperation(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

// Both sides null (or invalid) match each other and nothing else. Numeric fields compare as
// doubles when the wanted value converts, so 5 matches "5.0"; with partialKey, or when it does not
// convert, both sides compare as text, so "12" is a prefix of a field whose text is "123".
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

// Fields are resolved before the active check, so an unknown name raises even on a closed dataset.
// The scan starts from first() and stops at the first row where every field matches.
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
    // Observers see where the search ends, not every row it passes.
    disableControls();
    // Re-enables on every way out of the loop, including an exception from a field read, so the
    // disable count is not left raised.
    struct Enable {
        Dataset* dataset;
        ~Enable() { dataset->enableControls(); }
    } enable{this};
    for (first(); !eof(); next()) {
        bool all = true;
        for (size_t i = 0; i < fields.size() && all; ++i)
            all = valuesMatch(*fields[i], values[static_cast<int>(i)], options);
        if (all) {
            // Controls are still disabled here, so this notice is only kept pending; Enable's
            // destructor then sends a single Scrolled, or DataChanged if data changes were held
            // back meanwhile.
            notify(Change::Scrolled);
            return true;
        }
    }
    // With no match the cursor goes back to the record it was on; with no current record (bookmark
    // -1) it stays at eof after the scan.
    if (start >= 0)
        gotoBookmark(start);
    return false;
}

int Dataset::addListener(Listener listener) {
    // Ids start at 1 and are never reused, so removing an id twice or an unknown id does nothing.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Dataset::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Dataset::setFields(std::vector<std::unique_ptr<Field>> fields) {
    fields_ = std::move(fields);
    byName_.clear();
    // The first of two columns with one name is the one found.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        byName_.insert((*it)->fieldName(), it->get());
}

void Dataset::clearFields() {
    fields_.clear();
    byName_.clear();
}

void Dataset::disableControls() {
    ++disabled_;
}

// A call with nothing disabled is ignored. Only the outermost call sends, and at most one notice:
// DataChanged when any data change was held back, else Scrolled, else nothing.
void Dataset::enableControls() {
    if (disabled_ == 0 || --disabled_ > 0)
        return;
    const bool data = pendingData_;
    const bool scroll = pendingScroll_;
    pendingData_ = pendingScroll_ = false;
    if (data)
        notify(Change::DataChanged);
    else if (scroll)
        notify(Change::Scrolled);
}

void Dataset::notify(Change change) {
    // Opened, Closed and DataChanged are all kept as a pending data change; only Scrolled is kept
    // apart.
    if (disabled_ > 0) {
        (change == Change::Scrolled ? pendingScroll_ : pendingData_) = true;
        return;
    }
    // A listener may remove itself while being told.
    const auto copy = listeners_;
    // Listeners added during this call are not told this time, since the loop walks the copy.
    for (const auto& [id, listener] : copy)
        listener(change);
}

// ------------------------------------------------------ BufferedDataset

void BufferedDataset::setColumns(QList<Column> columns) {
    // Columns change only while closed, because open() builds the fields from them.
    if (active_)
        throw EInvalidOperation(QStringLiteral("Operação não permitida em um conjunto aberto"));
    columns_ = std::move(columns);
}

// Every row gets a new stamp, so anything kept for the old rows no longer matches; the visible-row
// cache is rebuilt on next use.
void BufferedDataset::setData(QList<Column> columns, QList<QVariantList> rows) {
    setColumns(std::move(columns));
    rows_ = std::move(rows);
    stampAll();
    visibleValid_ = false;
}

void BufferedDataset::stampAll() {
    stamps_.resize(rows_.size());
    for (quint64& stamp : stamps_)
        stamp = newStamp();
}

// Short rows are padded with nulls to the column count (3 columns, row {1} gives {1, null, null});
// longer rows are kept as they are.
void BufferedDataset::appendRow(QVariantList row) {
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.append(std::move(row));
    stamps_.append(newStamp());
    visibleValid_ = false;
    if (active_)
        notify(Change::DataChanged);
}

void BufferedDataset::replaceRows(QList<QVariantList> rows) {
    for (QVariantList& row : rows)
        while (row.size() < columns_.size())
            row.append(QVariant());
    rows_ = std::move(rows);
    stampAll();
    visibleValid_ = false;
    // The cursor keeps its row number when that row still exists, else moves to the first row the
    // filter passes; eof and bof are true only when there is none.
    if (active_) {
        if (row_ >= storedRowCount())
            row_ = firstVisible(0, 1);
        eof_ = bof_ = (row_ < 0);
        notify(Change::DataChanged);
    }
}

void BufferedDataset::insertRow(int at, QVariantList row) {
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_.insert(at, std::move(row));
    stamps_.insert(at, newStamp());
    visibleValid_ = false;
}

// No notice is sent here, and the cursor moves only when it now points past the end, to the new
// last stored row.
void BufferedDataset::removeRow(int at) {
    rows_.removeAt(at);
    stamps_.removeAt(at);
    visibleValid_ = false;
    if (active_ && row_ >= storedRowCount()) {
        row_ = storedRowCount() - 1;
        eof_ = bof_ = (row_ < 0);
    }
}

void BufferedDataset::replaceRow(int at, QVariantList row) {
    while (row.size() < columns_.size())
        row.append(QVariant());
    rows_[at] = std::move(row);
    stamps_[at] = newStamp();
    visibleValid_ = false;
}

void BufferedDataset::clearRows() {
    rows_.clear();
    stamps_.clear();
    visibleValid_ = false;
    if (active_) {
        row_ = -1;
        eof_ = bof_ = true;
        notify(Change::DataChanged);
    }
}

// Calling open() on an open dataset does nothing.
void BufferedDataset::open() {
    if (active_)
        return;
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < columns_.size(); ++i)
        fields.push_back(
            std::make_unique<Field>(this, i, columns_[i].name, columns_[i].type, columns_[i].size));
    setFields(std::move(fields));
    // fieldsCreated runs before active_ is set, so a derived class sees the fields while active()
    // is still false.
    fieldsCreated();
    active_ = true;
    row_ = firstVisible(0, 1);
    eof_ = bof_ = (row_ < 0);
    // After open bof is always true, and eof is true only when no row passes the filter.
    bof_ = true;
    notify(Change::Opened);
}

void BufferedDataset::close() {
    if (!active_)
        return;
    // clearFields destroys the Field objects, so Field pointers taken while open must not be used
    // after close.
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
    // Saves and restores row_ so the caller's cursor is unchanged once the filter has answered.
    const int saved = self->row_;
    self->row_ = row;
    const bool ok = filter_(*this);
    self->row_ = saved;
    return ok;
}

// Walks stored rows from `from` by `step` (1 or -1) and returns the first the filter accepts, or
// -1; a start outside the rows, such as row_ - 1 on row 0, gives -1 at once.
int BufferedDataset::firstVisible(int from, int step) const {
    for (int r = from; r >= 0 && r < storedRowCount(); r += step)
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
    // At the last passing row n is -1: eof turns true but row_ keeps that row, so the fields still
    // read it.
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
    // No earlier passing row sets bof and keeps the current row, mirroring next().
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
    row_ = firstVisible(static_cast<int>(storedRowCount()) - 1, -1);
    // eof is true after last() even when a row exists; bof is true only when no row passes.
    eof_ = true;
    bof_ = (row_ < 0);
    notify(Change::Scrolled);
}

int BufferedDataset::recordCount() const {
    if (!active_)
        return 0;
    if (!filter_)
        return storedRowCount();
    return static_cast<int>(visibleRows().size());
}

int BufferedDataset::recNo() const {
    if (!active_ || row_ < 0)
        return 0;
    if (!filter_)
        return row_ + 1;
    // With a filter the number is the count of passing rows up to and including row_: passing rows
    // {2, 5, 9} and row_ 5 put upper_bound on 9, so recNo is 2.
    const std::vector<int>& rows = visibleRows();
    return static_cast<int>(std::upper_bound(rows.begin(), rows.end(), row_) - rows.begin());
}

// Runs the filter once per stored row and caches the result; setFilter and every row change clear
// visibleValid_, and the mutable members let const readers build it.
const std::vector<int>& BufferedDataset::visibleRows() const {
    if (!visibleValid_) {
        visible_.clear();
        for (int r = 0; r < storedRowCount(); ++r)
            if (accepts(r))
                visible_.push_back(r);
        visibleValid_ = true;
    }
    return visible_;
}

int BufferedDataset::rowAccessCount() const {
    return recordCount();
}

// Positions are 0-based among visible rows; with passing rows {2, 5, 9}, position 1 gives bookmark
// 5 and position 3 gives -1.
Bookmark BufferedDataset::bookmarkAt(int position) const {
    if (!active_ || position < 0)
        return -1;
    if (!filter_)
        return position < storedRowCount() ? position : -1;
    const std::vector<int>& rows = visibleRows();
    return position < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(position)] : -1;
}

int BufferedDataset::positionOf(Bookmark bookmark) const {
    if (!active_ || bookmark < 0 || bookmark >= storedRowCount())
        return -1;
    if (!filter_)
        return static_cast<int>(bookmark);
    const std::vector<int>& rows = visibleRows();
    // The inverse of bookmarkAt: bookmark 5 finds index 1, while bookmark 4 lands on 5, differs,
    // and gives -1 because row 4 is filtered out.
    const auto it = std::lower_bound(rows.begin(), rows.end(), static_cast<int>(bookmark));
    return it != rows.end() && *it == bookmark ? static_cast<int>(it - rows.begin()) : -1;
}

QVariant BufferedDataset::valueAt(int position, int index) const {
    const Bookmark row = bookmarkAt(position);
    return row < 0 ? QVariant() : rowValue(row, index);
}

void BufferedDataset::stamps(std::vector<quint64>& out) const {
    out.clear();
    if (!active_)
        return;
    // Rows past stamps_ get 0, since stamps_ has one entry per row of rows_ only.
    const auto stampOf = [this](int row) { return row < stamps_.size() ? stamps_[row] : 0; };
    if (!filter_) {
        // Rows a derived class adds past rows_ (a row being inserted) have
        // none.
        const qsizetype rows = storedRowCount();
        // For example 5 stored rows with 4 stamps copies the 4 and pads one 0.
        out.assign(stamps_.cbegin(), stamps_.cbegin() + std::min(rows, stamps_.size()));
        out.resize(size_t(rows), 0);
        return;
    }
    for (const int row : visibleRows())
        out.push_back(stampOf(row));
}

Bookmark BufferedDataset::bookmark() const {
    return row_;
}

// The range is checked against stored rows, not the filter, and both eof and bof are cleared.
void BufferedDataset::gotoBookmark(Bookmark bookmark) {
    if (bookmark < 0 || bookmark >= storedRowCount())
        throw EInvalidOperation(QStringLiteral("Marcador inválido"));
    row_ = static_cast<int>(bookmark);
    eof_ = bof_ = false;
    notify(Change::Scrolled);
}

void BufferedDataset::setFilter(RecordFilter filter) {
    filter_ = std::move(filter);
    visibleValid_ = false;
    // A new filter moves the cursor to the first passing row and tells observers the data changed.
    if (active_) {
        row_ = firstVisible(0, 1);
        bof_ = true;
        eof_ = (row_ < 0);
        notify(Change::DataChanged);
    }
}

QVariant BufferedDataset::currentValue(int index) const {
    if (!active_ || row_ < 0 || row_ >= storedRowCount())
        return {};
    return rowValue(row_, index);
}

// Reads rows_ directly; an out-of-range row or column gives a null QVariant, which Field treats as
// database NULL.
QVariant BufferedDataset::rowValue(Bookmark row, int index) const {
    if (row < 0 || row >= rows_.size())
        return {};
    const QVariantList& r = rows_[row];
    return index >= 0 && index < r.size() ? r[index] : QVariant();
}

} // namespace kovrel::db
