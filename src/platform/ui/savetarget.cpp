/*
 * Runs two checks in order: a non-empty refusal from files::refusalToWrite is shown as an error
 * and stops the save; otherwise a non-empty replace question must be answered mrYes.
 */
#include "ui/savetarget.h"

#include "files/filesinuse.h"
#include "ui/dialogs.h"

namespace kovrel::ui {

bool confirmSaveTarget(const QString& path, files::FileKind writing) {
    const QString refusal = files::refusalToWrite(path);
    if (!refusal.isEmpty()) {
        Dialogs::error(refusal);
        return false;
    }
    const QString question = files::replaceQuestion(path, writing);
    return question.isEmpty() || Dialogs::confirm(question) == mrYes;
}

} // namespace kovrel::ui
