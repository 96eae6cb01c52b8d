/*
 * Resolves library names written the host's way (backslashes, .dll) to files under the program's
 * folder and loads them with dlopen. The folder comes from /proc/self/exe unless a test override
 * is set. SiblingLibrary records in failure_ and error_ why a load or a lookup failed. It closes
 * its handle on unload, on move-assignment and on destruction, unless keepLoaded was called.
 */
#include "host/siblinglibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace kovrel::host {

QString programFolder() {
    std::error_code error;
    // On any error the folder is empty, which makes siblingLibraryPath refuse every name.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}

namespace {
QString& siblingFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString siblingLibraryFolder() {
    const QString& folder = siblingFolderOverride();
    return folder.isEmpty() ? programFolder() : folder;
}

void setSiblingLibraryFolder(const QString& folder) {
    siblingFolderOverride() = folder;
}

QString siblingLibraryPath(const QString& name) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A leading separator or a drive prefix such as "C:" makes the name absolute, so it is
    // refused.
    if (name.isEmpty() || name.startsWith(u'\\') || name.startsWith(u'/') || name.contains(drive))
        return {};
    QStringList parts = name.split(separators, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return {};
    }
    if (parts.isEmpty())
        return {};
    QString& file = parts.last();
    // Only the last part is renamed: "Lib\Posvel.DLL" splits into Lib and Posvel.DLL, and the last
    // part becomes Posvel.so (4 is the length of ".dll").
    if (file.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        file = file.left(file.size() - 4) + QLatin1String(".so");
    const QString folder = siblingLibraryFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(parts.join(u'/'));
}

// An invalid name is reported as LibraryMissing without any dlopen attempt.
SiblingLibrary::SiblingLibrary(const QString& name) : name_(name) {
    const QString path = siblingLibraryPath(name);
    if (path.isEmpty()) {
        failure_ = Failure::LibraryMissing;
        error_ = QStringLiteral("Nome de biblioteca inválido: %1").arg(name);
        return;
    }
    load(path);
}

SiblingLibrary SiblingLibrary::fromPath(const QString& path) {
    SiblingLibrary library;
    library.name_ = QFileInfo(path).fileName();
    library.load(path);
    return library;
}

void SiblingLibrary::load(const QString& path) {
    path_ = path;
    // The path is always absolute here, so the loader's own search (which
    // would look in the current directory and elsewhere) never applies.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        failure_ = Failure::LibraryMissing;
        // dlerror may return null, and the reason is then left empty.
        const char* reason = dlerror();
        error_ = QStringLiteral("Impossível carregar %1: %2")
                     .arg(path, reason ? QString::fromLocal8Bit(reason) : QString());
    }
}

SiblingLibrary::SiblingLibrary(SiblingLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), name_(std::move(other.name_)),
      path_(std::move(other.path_)), failure_(other.failure_), error_(std::move(other.error_)),
      keep_(other.keep_) {}

SiblingLibrary& SiblingLibrary::operator=(SiblingLibrary&& other) noexcept {
    if (this != &other) {
        // The current library is closed first, so it is not left open when another takes its
        // place.
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        failure_ = other.failure_;
        error_ = std::move(other.error_);
        keep_ = other.keep_;
    }
    return *this;
}

SiblingLibrary::~SiblingLibrary() {
    unload();
}

void* SiblingLibrary::symbol(const char* exportName) {
    if (!handle_)
        return nullptr;
    dlerror();
    void* address = dlsym(handle_, exportName);
    if (!address) {
        failure_ = Failure::ExportMissing;
        error_ = QStringLiteral("A biblioteca %1 não tem a função %2")
                     .arg(name_, QString::fromLatin1(exportName));
        return nullptr;
    }
    // A successful lookup clears an earlier failure, so failure() describes only the latest call.
    failure_ = Failure::None;
    error_.clear();
    return address;
}

void SiblingLibrary::unload() {
    // handle_ is nulled even when the library is kept, so neither a later unload nor the
    // destructor closes it.
    if (handle_ && !keep_)
        dlclose(handle_);
    handle_ = nullptr;
}

} // namespace kovrel::host
