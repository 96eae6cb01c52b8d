#pragma once

#include "db/dataset.h"

#include <QLineEdit>

namespace kovrel::ui {

// The incremental search edit: each change of the text moves the dataset
// to the first record whose field starts with it (ignoring case).
class TDBFind : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBFind(QWidget* parent = nullptr);

    void setDataset(db::Dataset* dataset) { dataset_ = dataset; }
    db::Dataset* dataset() const { return dataset_; }
    // The field searched; may change at run time (a column chooser).
    void setFieldName(const QString& field) { field_ = field; }
    QString fieldName() const { return field_; }

    // Locates the text now; true when a record matched. Empty text, no
    // dataset or a closed one: nothing moves, false.
    bool find(const QString& text);

    // Room for a code as typed (an item's code, a name's start): a layout
    // short of width squeezes the box no further than that.
    QSize minimumSizeHint() const override;

signals:
    void located(bool found);

private:
    db::Dataset* dataset_ = nullptr;
    QString field_;
};

} // namespace kovrel::ui
