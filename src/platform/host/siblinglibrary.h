#pragma once

#include <QString>

namespace kovrel::host {

// The folder of the running program (from /proc/self/exe, never the
// current directory): the host's install folder, where the module and the
// "Lib" folder live.
QString programFolder();

// The folder sibling library names resolve from: the program's folder,
// unless a test points it at its recording doubles (empty: the program's).
QString siblingLibraryFolder();
void setSiblingLibraryFolder(const QString& folder);

// Where a sibling library named the host's way ("Lib\Posvel.DLL") is on
// this system: <sibling library folder>/Lib/Posvel.so. Backslashes separate
// folders and the ".dll" extension (any case) becomes ".so". Names that
// would leave the program's folder (absolute, "..") are refused: empty.
QString siblingLibraryPath(const QString& name);

// A sibling library loaded for a call. Whether the library could not be
// loaded or lacks the export are separate answers, so a caller never calls
// an entry it did not find. The library is released when the handle goes,
// unless the caller asked to keep it loaded (the e-mail hand-off leaves it
// loaded after the call raised).
class SiblingLibrary {
public:
    enum class Failure { None, LibraryMissing, ExportMissing };

    // Loads name (as siblingLibraryPath resolves it).
    explicit SiblingLibrary(const QString& name);
    // Loads the file at an absolute path (the host loading its module).
    static SiblingLibrary fromPath(const QString& path);

    SiblingLibrary(SiblingLibrary&& other) noexcept;
    SiblingLibrary& operator=(SiblingLibrary&& other) noexcept;
    SiblingLibrary(const SiblingLibrary&) = delete;
    SiblingLibrary& operator=(const SiblingLibrary&) = delete;
    ~SiblingLibrary();

    bool isLoaded() const { return handle_ != nullptr; }
    const QString& name() const { return name_; }
    const QString& path() const { return path_; }

    // Looks an export up; null when the library is not loaded or has no
    // such export (failure() then says which).
    void* symbol(const char* exportName);
    template <typename Proc> Proc* function(const char* exportName) {
        return reinterpret_cast<Proc*>(symbol(exportName));
    }

    // The last failure and a one-line description of it.
    Failure failure() const { return failure_; }
    const QString& errorString() const { return error_; }

    // Leaves the library mapped when this handle goes (its code may still
    // be needed, e.g. by an exception object it raised).
    void keepLoaded() { keep_ = true; }
    // Releases the library now (unless kept loaded).
    void unload();

private:
    SiblingLibrary() = default;
    void load(const QString& path);

    void* handle_ = nullptr;
    QString name_;
    QString path_;
    Failure failure_ = Failure::None;
    QString error_;
    bool keep_ = false;
};

} // namespace kovrel::host
