#include "report/render/outputfile.h"

#include "files/safewrite.h"
#include "report/render/errors.h"
#include "report/render/outputfolder.h"
#include "text/exception.h"

#include <QDir>

namespace kovrel::report {

void throwCannotCreate(const QString& path, const QString& reason) {
    throw EFCreateError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

namespace {

// The export's own error class, with the platform's reason.
template <typename Write> void asExportError(Write&& write) {
    try {
        write();
    } catch (const EInOutError& e) {
        throw EFCreateError(e.message());
    }
}

files::WriteOptions optionsFor(const QString& path) {
    // A link others may have planted is replaced, never written through.
    files::WriteOptions options;
    options.replaceLink = isPlantedLinkCandidate(path);
    return options;
}

} // namespace

void writeOutputFile(const QString& path, const std::function<void(QIODevice&)>& write) {
    asExportError([&] { files::writeWhole(path, write, optionsFor(path)); });
}

void writeOutputFileByName(const QString& path, const std::function<void(const QString&)>& write) {
    asExportError([&] { files::writeWholeByName(path, write, optionsFor(path)); });
}

} // namespace kovrel::report
