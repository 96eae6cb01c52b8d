#include "ui/datasetsnapshot.h"

namespace kovrel::ui {

void DatasetSnapshot::clear() {
    rows_.clear();
    names_.clear();
    types_.clear();
    byBookmark_.clear();
}

void DatasetSnapshot::read(db::Dataset* dataset) {
    clear();
    if (!dataset || !dataset->active())
        return;
    const int fields = dataset->fieldCount();
    for (int f = 0; f < fields; ++f) {
        names_ << dataset->field(f)->fieldName();
        types_ << dataset->field(f)->dataType();
    }
    const db::Bookmark saved = dataset->bookmark();
    for (dataset->first(); !dataset->eof(); dataset->next()) {
        Row row;
        row.bookmark = dataset->bookmark();
        row.values.reserve(fields);
        row.texts.reserve(fields);
        for (int f = 0; f < fields; ++f) {
            const db::Field* field = dataset->field(f);
            row.values << field->value();
            row.texts << field->displayText();
        }
        byBookmark_.insert(row.bookmark, static_cast<int>(rows_.size()));
        rows_.append(std::move(row));
    }
    if (saved >= 0 && byBookmark_.contains(saved))
        dataset->gotoBookmark(saved);
    else if (!rows_.isEmpty())
        dataset->first();
}

int DatasetSnapshot::fieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DatasetSnapshot::value(int row, int field) const {
    if (row < 0 || row >= rows_.size() || field < 0 || field >= names_.size())
        return {};
    return rows_[row].values.value(field);
}

QString DatasetSnapshot::text(int row, int field) const {
    if (row < 0 || row >= rows_.size() || field < 0 || field >= names_.size())
        return {};
    return rows_[row].texts.value(field);
}

bool sameKey(const QVariant& a, const QVariant& b) {
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull && bNull;
    bool okA = false;
    bool okB = false;
    const double da = a.toString().trimmed().toDouble(&okA);
    const double db = b.toString().trimmed().toDouble(&okB);
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace kovrel::ui
