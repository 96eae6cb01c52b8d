#pragma once

#include "db/dataset.h"

#include <QLineEdit>
#include <QVariant>

namespace kovrel::ui {

// The in-place editor of a grid cell, shaped by its field's type and
// reading and writing the module's formats, never the machine's:
// - numbers: right-aligned; the decimal separator is the module's (","),
//   thousands separators (".") are ignored, letters are refused as typed;
//   integers take no decimal separator;
// - dates: dd/mm/yyyy behind a mask; every digit erased is a blank date;
// - text: as typed, up to the field's size.
// A cell left as it opened is not written back, so a value shown rounded
// never changes by being visited.
class GridCellEditor : public QLineEdit {
    Q_OBJECT
public:
    GridCellEditor(db::FieldType type, int size, QWidget* parent);

    db::FieldType fieldType() const { return type_; }
    // The text the cell opens with: numbers in full (no thousands, the
    // module's decimal separator), dates as dd/mm/yyyy; all selected, so
    // typing replaces it.
    void startWith(const QVariant& value);
    // The user changed the text since it opened.
    bool changed() const;
    // The typed value as the field takes it; null for an empty cell.
    // Raises EConvertError when the text is no number or no date.
    QVariant value() const;

private:
    bool isDate() const;
    db::FieldType type_;
    QString start_;
};

} // namespace kovrel::ui
