#pragma once

#include "db/dataset.h"

namespace kovrel::db {

// While it lives the dataset's observers hear nothing; when it ends they
// hear once what changed meanwhile (Dataset::disableControls), on every
// path out of the scope.
class ControlsDisabled {
public:
    explicit ControlsDisabled(Dataset& dataset) : dataset_(dataset) { dataset_.disableControls(); }
    ~ControlsDisabled() { dataset_.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    Dataset& dataset_;
};

} // namespace kovrel::db
