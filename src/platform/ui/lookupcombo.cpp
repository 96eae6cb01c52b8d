/*
 * Fills its own item model from a DatasetSnapshot of the list dataset, one item row per record,
 * with the key stored on the first item. rebuild() runs on every change of source, key field or
 * list fields, and on each dataset change except scrolling. shownKey_ is the chosen row's key that
 * keyValue() reports, while wantedKey_ carries the last choice across rebuilds, so it comes back
 * when its row reappears. keyValueChanged is emitted only when the chosen key really differs.
 */
#include "ui/lookupcombo.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace kovrel::ui {

namespace {
// The key's role, so it never collides with the display text.
constexpr int keyRole = Qt::UserRole + 1;
}

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {
    model_ = new QStandardItemModel(this);
    setModel(model_);
    setModelColumn(0);
    // The handler runs only on a user or program choice, because rebuild blocks this combo's
    // signals.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 (no choice) gives a null key.
        const QVariant key = index >= 0 ? model_->item(index, 0)->data(keyRole) : QVariant();
        wantedKey_ = key;
        // Null-ness is compared first, then sameKey(). A choice that lands on an equal key emits
        // nothing.
        if (key.isNull() == shownKey_.isNull() && sameKey(key, shownKey_))
            return;
        shownKey_ = key;
        emit keyValueChanged(shownKey_);
    });
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setListSource(db::Dataset* dataset) {
    // Setting the same dataset again neither re-attaches nor re-reads.
    if (dataset == link_.dataset())
        return;
    link_.attach(dataset, this, [this](db::Dataset::Change change) {
        // Scrolling the list dataset does not change its rows, so it causes no rebuild.
        if (change != db::Dataset::Change::Scrolled)
            rebuild();
    });
    rebuild();
}

void LookupCombo::setKeyField(const QString& field) {
    keyField_ = field;
    rebuild();
}

void LookupCombo::setListField(const QString& fields) {
    // Empty parts are dropped and names trimmed, so "Name; Code;" becomes Name and Code.
    listFields_ = fields.split(u';', Qt::SkipEmptyParts);
    for (QString& f : listFields_)
        f = f.trimmed();
    rebuild();
}

QVariant LookupCombo::keyValue() const {
    return shownKey_;
}

bool LookupCombo::setKeyValue(const QVariant& key) {
    int found = -1;
    // The first row with an equal key wins. When there is none, found stays -1 and the choice is
    // cleared.
    for (int r = 0; r < model_->rowCount() && found < 0; ++r)
        if (sameKey(model_->item(r, 0)->data(keyRole), key))
            found = r;
    setCurrentIndex(found);
    // The handler above does not run when the index is unchanged, so the wanted key is synced here
    // in every case.
    wantedKey_ = shownKey_;
    return found >= 0;
}

void LookupCombo::refresh() {
    rebuild();
}

void LookupCombo::rebuild() {
    // The list is re-read without change notices; the chosen key stays
    // wanted while its row is missing (a closed list) and comes back when
    // the row does.
    const QSignalBlocker quiet(this);
    // clear() empties the model before rows_ is read again.
    model_->clear();
    rows_.read(link_.dataset());
    // -1 when the key field is missing, which leaves the list empty.
    const int keyIndex = rows_.fieldIndex(keyField_);
    QList<int> shown;
    for (const QString& f : listFields_)
        shown << rows_.fieldIndex(f);
    // With no list field, the key's own text is shown.
    if (shown.isEmpty())
        shown << keyIndex; // no list field: the key itself
    int chosen = -1;
    if (keyIndex >= 0) {
        for (int r = 0; r < rows_.rowCount(); ++r) {
            QList<QStandardItem*> items;
            for (int f : shown) {
                auto* item = new QStandardItem(rows_.text(r, f));
                item->setEditable(false);
                items << item;
            }
            // Only the first item carries the key; keyValue and setKeyValue read it from column 0.
            items.first()->setData(rows_.value(r, keyIndex), keyRole);
            model_->appendRow(items);
            // The first row whose key equals the wanted key becomes the choice.
            if (chosen < 0 && !wantedKey_.isNull() && sameKey(rows_.value(r, keyIndex), wantedKey_))
                chosen = r;
        }
    }
    // More than one list field: the drop-down shows them as columns.
    if (shown.size() > 1) {
        // The table view is created once and reused on later rebuilds.
        if (!qobject_cast<QTableView*>(view())) {
            auto* table = new QTableView(this);
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->setShowGrid(false);
            setView(table);
        }
        if (auto* table = qobject_cast<QTableView*>(view()))
            table->resizeColumnsToContents();
    }
    // With signals blocked, this emits nothing, so a rebuild never fires keyValueChanged.
    setCurrentIndex(chosen);
    // shownKey_ is set directly, since the blocked handler cannot set it; wantedKey_ is left as it
    // was.
    shownKey_ = chosen >= 0 ? model_->item(chosen, 0)->data(keyRole) : QVariant();
}

} // namespace kovrel::ui
