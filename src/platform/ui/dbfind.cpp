#include "ui/dbfind.h"

#include "ui/slotguard.h"

namespace kovrel::ui {

TDBFind::TDBFind(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this,
            guarded(this, [this](const QString& text) { find(text); }));
}

bool TDBFind::find(const QString& text) {
    if (text.isEmpty() || !dataset_ || !dataset_->active() || field_.isEmpty())
        return false;
    db::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    const bool found = dataset_->locate(field_, text, options);
    emit located(found);
    return found;
}

} // namespace kovrel::ui
