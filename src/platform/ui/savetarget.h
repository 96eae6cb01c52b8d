#pragma once

#include "files/filekind.h"

#include <QString>

namespace kovrel::ui {

// Called by every save once its file is named, before anything is
// written: a file the running program uses (the open database, its
// settings, its error log, its libraries, under any name) is refused with
// a message; an existing file of another kind than `writing` is replaced
// only after "Sim". True when the save may go on.
bool confirmSaveTarget(const QString& path, files::FileKind writing);

} // namespace kovrel::ui
