#pragma once

#include "db/dataset.h"
#include "ui/datasetlink.h"
#include "ui/datasetsnapshot.h"

#include <QComboBox>
#include <QStringList>
#include <QVariant>

class QStandardItemModel;

namespace kovrel::ui {

// A lookup combo over a dataset: each row of the list dataset is one
// entry, identified by the key field's value and shown by the list fields
// (the edit shows the first, the drop-down all of them). The list follows
// the dataset's opening, closing and data changes.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);
    ~LookupCombo() override;

    void setListSource(db::Dataset* dataset);
    db::Dataset* listSource() const { return link_.dataset(); }
    QString keyField() const { return keyField_; }
    void setKeyField(const QString& field);
    // Field names separated by ';'.
    QString listField() const { return listFields_.join(u';'); }
    void setListField(const QString& fields);

    // The key of the chosen row; a null QVariant when none is chosen.
    QVariant keyValue() const;
    // Chooses the row with that key (compared as sameKey()); false and no
    // choice when no row has it.
    bool setKeyValue(const QVariant& key);
    // The text shown: the chosen row's first list field.
    QString text() const { return currentText(); }

    // Re-reads the rows, keeping the chosen key when it is still there.
    void refresh();

signals:
    // The chosen key changed (by the user or the program).
    void keyValueChanged(const QVariant& key);

private:
    void rebuild();

    DatasetLink link_;
    QString keyField_;
    QStringList listFields_;
    DatasetSnapshot rows_;
    QStandardItemModel* model_ = nullptr;
    QVariant shownKey_;  // the chosen row's key
    QVariant wantedKey_; // kept while the list is re-read
};

} // namespace kovrel::ui
