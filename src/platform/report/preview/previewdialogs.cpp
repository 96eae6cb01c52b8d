#include "report/preview/previewdialogs.h"

#include "report/render/pagefile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kovrel::report {

namespace {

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
        QStringList filters;
        for (const ExportFormat format : formats)
            filters << exportFilter(format);
        QString selected = filters.front();
        const QString path = QFileDialog::getSaveFileName(
            parent, QString(), QString(), filters.join(QStringLiteral(";;")), &selected);
        if (path.isEmpty())
            return std::nullopt;
        return saveTarget(path, selected, formats);
    }

    QString chooseOpenFile(QWidget* parent) override {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            exportFilter(ExportFormat::PageFile));
    }

    void showError(QWidget* parent, const QString&, const QString& message) override {
        QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), message);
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
