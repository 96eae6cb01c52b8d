#pragma once

// What the three local-table formats share: the writer behind a
// LocalTable and the temporary files it writes before they take their
// place.

#include "query/exports/fielddef.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace kovrel::localdb {

// A file written under a temporary name in the target's folder, moved
// over the target by commit() and removed otherwise.
class PendingFile {
public:
    // The temporary name ends in `extension` (the target's when empty):
    // some libraries choose their file by it. Raises EInOutError when the
    // folder cannot be written.
    explicit PendingFile(const QString& target, const QString& extension = {});
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& path() const { return path_; }
    const QString& target() const { return target_; }
    void commit();

private:
    QString target_;
    QString path_;
    bool committed_ = false;
};

// Writes one table: the constructor checks the definitions and creates
// the empty table in its pending files; append adds a row; finish
// completes the files, which the table then commits.
class TableWriter {
public:
    virtual ~TableWriter() = default;
    virtual void append(const QVariantList& values) = 0;
    virtual void finish() = 0;
    // The files, the data file first.
    std::vector<std::unique_ptr<PendingFile>>& files() { return files_; }

protected:
    std::vector<std::unique_ptr<PendingFile>> files_;
};

std::unique_ptr<TableWriter> makeDBaseWriter(const QString& fileName,
                                             const QList<FieldDef>& fields);
std::unique_ptr<TableWriter> makeParadoxWriter(const QString& fileName,
                                               const QList<FieldDef>& fields);
std::unique_ptr<TableWriter> makeAsciiWriter(const QString& fileName, const QString& schemaName,
                                             const QList<FieldDef>& fields);

// The field names as the format keeps them: cut to maxLength characters
// (0: no limit). Two that become equal (ignoring case) raise
// db::DatabaseError, and so does an empty one.
QStringList fieldNames(const QList<FieldDef>& fields, int maxLength, const QString& format);

// The refusals every format shares, as db::DatabaseError.
[[noreturn]] void refuseType(const FieldDef& field, const QString& format);
[[noreturn]] void refuseWidth(const FieldDef& field, const QString& format);
[[noreturn]] void refuseValue(const FieldDef& field, const QVariant& value, const QString& format);

} // namespace kovrel::localdb
