#include "report/preview/previewdialogs.h"

#include "report/render/pagefile.h"
#include "ui/dialogs.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kovrel::report {

namespace {

// One format as the platform's file dialog takes its filters.
QString filterEntry(ExportFormat format) {
    return exportFilter(format) + QStringLiteral("|*.") + exportExtension(format);
}

// The platform's file dialog, over the window that asked for it.
bool chooseFile(QWidget* parent, ui::FileRequest& request) {
    request.parent = parent;
    return ui::Dialogs::fileDialog(request);
}

class QtPreviewDialogs : public PreviewDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer, int pageCount) override {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, std::max(1, pageCount));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }

    std::optional<SaveTarget> chooseSaveFile(QWidget* parent,
                                             const std::vector<ExportFormat>& formats) override {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Save;
        request.confirmOverwrite = true;
        QStringList filters;
        for (const ExportFormat format : formats)
            filters << filterEntry(format);
        request.filter = filters.join(QLatin1Char('|'));
        if (!chooseFile(parent, request))
            return std::nullopt;
        const auto chosen = std::size_t(request.filterIndex);
        return saveTarget(request.fileName,
                          exportFilter(chosen < formats.size() ? formats[chosen] : formats.front()),
                          formats);
    }

    QString chooseOpenFile(QWidget* parent) override {
        ui::FileRequest request;
        request.filter = filterEntry(ExportFormat::PageFile);
        return chooseFile(parent, request) ? request.fileName : QString();
    }

    // The platform's error box: Portuguese, captioned with the program's
    // window name.
    void showError(QWidget*, const QString&, const QString& message) override {
        ui::Dialogs::error(message);
    }
};

PreviewDialogs* replacement = nullptr;

} // namespace

PreviewDialogs& previewDialogs() {
    static QtPreviewDialogs qtDialogs;
    return replacement ? *replacement : qtDialogs;
}

void setPreviewDialogs(PreviewDialogs* dialogs) {
    replacement = dialogs;
}

QString withExtension(const QString& path, ExportFormat format) {
    const std::optional<ExportFormat> named = exportFormatForFile(path);
    if (named == format)
        return path;
    // "compras.pdf" saved as a metafile: the extension of another format
    // is replaced, not kept in front of the right one.
    if (named) {
        const QFileInfo info(path);
        return path.left(path.size() - info.suffix().size()) + exportExtension(format);
    }
    // "rel.xls" names no format: it would be a page file or a PDF under a
    // name that promises a spreadsheet.
    return path + QLatin1Char('.') + exportExtension(format);
}

SaveTarget saveTarget(const QString& path, const QString& filter,
                      const std::vector<ExportFormat>& offered) {
    const auto isOffered = [&offered](ExportFormat f) {
        return std::find(offered.begin(), offered.end(), f) != offered.end();
    };
    const auto typed = exportFormatForFile(path);
    if (typed && isOffered(*typed))
        return SaveTarget{path, *typed};
    ExportFormat format = exportFormatForFilter(filter).value_or(ExportFormat::PageFile);
    if (!isOffered(format) && !offered.empty())
        format = offered.front();
    return SaveTarget{withExtension(path, format), format};
}

} // namespace kovrel::report
