#pragma once

#include "report/render/exportformat.h"

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace kovrel::report {

struct SaveTarget {
    QString path;
    ExportFormat format = ExportFormat::PageFile;
};

// The dialogs the preview opens. Tests replace them, process-wide or per
// window, so that no test waits on a modal dialog.
class PreviewDialogs {
public:
    virtual ~PreviewDialogs() = default;
    // Sets the printer up; false when the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer, int pageCount) = 0;
    // The file and format to save in, among the formats offered (the
    // order the dialog lists them); nothing when the user cancels.
    virtual std::optional<SaveTarget> chooseSaveFile(QWidget* parent,
                                                     const std::vector<ExportFormat>& formats) = 0;
    // A saved page file to load; empty when the user cancels.
    virtual QString chooseOpenFile(QWidget* parent) = 0;
    // An error of one of the preview's commands.
    virtual void showError(QWidget* parent, const QString& className, const QString& message) = 0;
};

// The dialogs in use: the ones set by setPreviewDialogs, else Qt's.
PreviewDialogs& previewDialogs();
// Replaces the dialogs for every preview (not owned); null restores Qt's.
void setPreviewDialogs(PreviewDialogs* dialogs);

// A file name gets the format's extension unless it already ends in it
// (an extension of no format, "rel.xls", is kept and the format's added).
QString withExtension(const QString& path, ExportFormat format);
// What a save writes: the format a typed extension names when it is one
// of those offered, else the chosen filter's, its extension added.
SaveTarget saveTarget(const QString& path, const QString& filter,
                      const std::vector<ExportFormat>& offered = exportFormats());

} // namespace kovrel::report
