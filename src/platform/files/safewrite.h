#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace kovrel::files {

struct WriteOptions {
    // A link at the path is replaced by the file instead of written
    // through (a link that others may have planted).
    bool replaceLink = false;
    // The program's own file (its error log, its settings): not refused as
    // a file in use.
    bool programFile = false;
};

// Writes a whole file: into a temporary file beside it, every write
// checked, flushed to the disk, and only then put in the file's place.
// On any failure (a full disk among them) the file that was there stays
// byte for byte, the temporary file is removed and EInOutError names the
// system's reason. A file the program uses is refused (filesinuse.h).
void writeWhole(const QString& path, const std::function<void(QIODevice&)>& write,
                const WriteOptions& options = {});
void writeWhole(const QString& path, const QByteArray& bytes, const WriteOptions& options = {});

// For libraries that write a file by name: `write` is given the name of a
// temporary file beside the target and must raise when the library
// reports a failure; the file is then flushed and put in place as above.
void writeWholeByName(const QString& path, const std::function<void(const QString&)>& write,
                      const WriteOptions& options = {});

// A file opened for writing (created or emptied) whose every write goes
// straight to the system and is checked: a write that fails is never
// taken for written, and the first failure is kept. Errors name `shownAs`
// (the file the user asked for, not a temporary one).
class CheckedFile : public QIODevice {
public:
    CheckedFile(const QString& path, const QString& shownAs);
    ~CheckedFile() override;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // The first failure, an errno value; 0 when none.
    int failure() const { return errno_; }
    // Closes the file; raises EInOutError with the first failure.
    void finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString shownAs_;
    int fd_ = -1;
    int errno_ = 0;
};

// A temporary file beside `target` ("." + name + a random tail + `suffix`),
// created private and empty; raises EInOutError on failure.
QString makeTemporaryBeside(const QString& target, const QString& suffix = {});

// Puts a finished temporary file in the target's place: flushed to the
// disk, given the mode of the file it replaces (or that of a new file),
// renamed in one step. Raises EInOutError and leaves both files as they
// were on failure.
void replaceWithTemporary(const QString& temporary, const QString& target);

} // namespace kovrel::files
