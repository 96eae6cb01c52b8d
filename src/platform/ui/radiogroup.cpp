/*
 * Keeps one radio button per item in a QButtonGroup, with each button's id equal to its position
 * in buttons_, so a clicked id is the item index. index_ holds the selection and is the value the
 * changed signal reports. User clicks and setItemIndex update index_ and emit changed only when it
 * actually moves. setItems rebuilds the buttons and resets the selection to -1. relayout places
 * the buttons column by column in the grid.
 */
#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kovrel::ui {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    grid_ = new QGridLayout(this);
    // Clicking the button that is already checked emits idClicked again; the comparison keeps
    // changed from firing a second time.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id != index_) {
            index_ = id;
            emit changed(index_);
        }
    });
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (const QRadioButton* b : buttons_)
        out << b->text();
    return out;
}

void RadioGroup::setItems(const QStringList& items) {
    const int before = index_;
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // Ids restart at 0 for the new list, so they stay equal to positions after a rebuild.
        group_->addButton(b, i);
        buttons_.append(b);
    }
    index_ = -1;
    relayout();
    // changed is emitted only when something was selected before, and it carries -1; filling a
    // group that had no selection emits nothing.
    if (before != -1)
        emit changed(index_);
}

QString RadioGroup::itemText(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index]->text() : QString();
}

void RadioGroup::setItemText(int index, const QString& text) {
    if (index >= 0 && index < buttons_.size())
        buttons_[index]->setText(text);
}

void RadioGroup::setItemIndex(int index) {
    // Out-of-range values are turned into -1 before the comparison, so setItemIndex(7) on a
    // three-item group with nothing selected emits nothing.
    if (index < 0 || index >= buttons_.size())
        index = -1;
    if (index == index_)
        return;
    index_ = index;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button directly.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    emit changed(index_);
}

void RadioGroup::setColumns(int columns) {
    // Clamped to at least 1 so relayout never divides by zero.
    columns_ = qMax(1, columns);
    relayout();
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void RadioGroup::relayout() {
    // Items run down the first column, then the next, as the original.
    const int n = static_cast<int>(buttons_.size());
    // Rounds up: 5 items in 2 columns gives 3 per column, so items 0–2 go in column 0 (rows 0–2)
    // and items 3–4 in column 1 (rows 0–1).
    const int perColumn = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        // Removing first means a button moved by setColumns is not left in its old cell as well.
        grid_->removeWidget(buttons_[i]);
        grid_->addWidget(buttons_[i], perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
    }
}

} // namespace kovrel::ui
