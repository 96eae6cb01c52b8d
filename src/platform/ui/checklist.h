#pragma once

#include <QListWidget>
#include <QStringList>

namespace kovrel::ui {

// A check list box: items with a check box each.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void setItems(const QStringList& items); // all unchecked
    QStringList items() const;
    void addItem(const QString& text, bool checked = false);

    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    QStringList checkedItems() const;

    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }

signals:
    // The user toggled an item's check box.
    void clickCheck(int index);
};

} // namespace kovrel::ui
