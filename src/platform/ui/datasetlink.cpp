/*
 * Attaches a change callback to a dataset and removes it again. Both sides outlive each other
 * through a shared listener id, a QPointer to the owner and the dataset's life token.
 */
#include "ui/datasetlink.h"

#include <QPointer>

namespace kovrel::ui {

void DatasetLink::attach(db::Dataset* dataset, QObject* owner,
                         std::function<void(db::Dataset::Change)> onChange) {
    detach();
    dataset_ = dataset;
    if (!dataset)
        return;
    life_ = dataset->lifeToken();
    // The id is held in shared memory because the listener must know its own id, and addListener
    // only returns it after the lambda is built. The link keeps the same pointer so that detach()
    // can remove it.
    auto id = std::make_shared<int>(0);
    *id = dataset->addListener([dataset, id, owner = QPointer<QObject>(owner),
                                onChange = std::move(onChange)](db::Dataset::Change change) {
        if (!owner) {
            dataset->removeListener(*id);
            return;
        }
        onChange(change);
    });
    id_ = id;
}

void DatasetLink::detach() {
    // dataset() is null once the life token has expired, so a dead dataset is never asked to
    // remove the listener.
    if (db::Dataset* alive = dataset(); alive && id_)
        alive->removeListener(*id_);
    dataset_ = nullptr;
    life_.reset();
    id_.reset();
}

} // namespace kovrel::ui
