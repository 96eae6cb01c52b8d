#pragma once

#include "ui/dialogs.h"

namespace kovrel::testing {

// The real dialog backend for a scope, over a test's scripted dialogs:
// modal forms enter their own exec() and message boxes show, for a
// ModalScript (support/userinput.h) to work them by hand.
class RealDialogs {
public:
    RealDialogs() : previous_(&ui::Dialogs::backend()) { ui::Dialogs::setBackend(nullptr); }
    ~RealDialogs() { ui::Dialogs::setBackend(previous_); }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    ui::DialogBackend* previous_;
};

} // namespace kovrel::testing
