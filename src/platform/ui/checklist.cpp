/*
 * Wraps QListWidget so that clickCheck reports only check-state changes made by the user. Each
 * item keeps its last known state under a private data role. The itemChanged handler compares
 * against that state and ignores text changes. Changes made by code, in addItem and setChecked,
 * run with signals blocked and update the stored state themselves.
 */
#include "ui/checklist.h"

namespace kovrel::ui {

namespace {
constexpr int knownState = Qt::UserRole + 1;
}

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
    // itemChanged also reports new texts; only a new check state counts.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int state = item->checkState();
        // Equal states mean something other than the check box changed, e.g. the item's text.
        if (item->data(knownState).toInt() == state)
            return;
        item->setData(knownState, state);
        emit clickCheck(row(item));
    });
}

void CheckListBox::setItems(const QStringList& items) {
    clear();
    for (const QString& t : items)
        addItem(t, false);
}

QStringList CheckListBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void CheckListBox::addItem(const QString& text, bool checked) {
    auto* it = new QListWidgetItem(text);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    it->setData(knownState, int(it->checkState()));
    // Only the user's clicks are reported.
    const QSignalBlocker quiet(this);
    QListWidget::addItem(it);
}

bool CheckListBox::isChecked(int index) const {
    const QListWidgetItem* it = item(index);
    // An out-of-range index gives no item, and so false.
    return it && it->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int index, bool checked) {
    if (QListWidgetItem* it = item(index)) {
        const QSignalBlocker quiet(this);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        // Updating the stored state means a later user click is compared with the current value,
        // not a stale one.
        it->setData(knownState, int(it->checkState()));
    }
}

QStringList CheckListBox::checkedItems() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            out << item(i)->text();
    return out;
}

} // namespace kovrel::ui
