#pragma once

#include "db/dataset.h"

#include <QObject>
#include <functional>
#include <memory>

namespace kovrel::ui {

// A widget's subscription to a dataset's changes. Datasets are not
// QObjects and may die before or after the widget: the listener checks
// that its owner is still alive and removes itself otherwise, and the
// link forgets a dataset that has died, so neither side ever calls into a
// destroyed object. detach() is for switching to another dataset.
class DatasetLink {
public:
    DatasetLink() = default;
    DatasetLink(const DatasetLink&) = delete;
    DatasetLink& operator=(const DatasetLink&) = delete;

    void attach(db::Dataset* dataset, QObject* owner,
                std::function<void(db::Dataset::Change)> onChange);
    void detach();
    // The linked dataset; null once it has been destroyed.
    db::Dataset* dataset() const { return life_.expired() ? nullptr : dataset_; }

private:
    db::Dataset* dataset_ = nullptr;
    std::weak_ptr<const int> life_;
    std::shared_ptr<int> id_;
};

} // namespace kovrel::ui
