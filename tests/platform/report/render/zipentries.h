#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The entries of a zip archive (stored or deflated), by name; empty when
// the bytes are not a readable archive. Enough to look into the Excel
// workbooks the export writes.
QMap<QString, QByteArray> zipEntries(const QByteArray& archive);
