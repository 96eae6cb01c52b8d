#pragma once

#include <QString>

namespace kovrel::report {

// True when someone besides this user and root can add or replace entries
// of the folder: it is world-writable (as /tmp), or it belongs to another
// user. A link found in such a folder may have been planted there.
bool othersCanPlaceEntries(const QString& folder);

// True when `path` is a link whose folder others can place entries in.
bool isPlantedLinkCandidate(const QString& path);

// The folder at `path` (absolute), made with its missing parents, as a
// path without links. A link on the way is followed only in a folder that
// nobody else can change; one in a world-writable folder or in another
// user's folder raises EFCreateError naming it, before anything is made
// or deleted below it. A shared folder itself is accepted.
QString makeOutputFolder(const QString& path);

} // namespace kovrel::report
