#pragma once

#include "report/band.h"
#include "report/document/displaylist.h"
#include "report/paper.h"
#include "report/render/exportformat.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace kovrel::db {
class Dataset;
}

namespace kovrel::report {

// A band report: page settings, a dataset (or none: one pass), bands with
// their controls, and the report's events. generate() runs it into a
// display list; preview() runs it and shows it.
class Report : public BandOwner {
public:
    struct Options {
        bool firstPageHeader = true; // the page header prints on the first page too
        bool lastPageFooter = true;  // the page footer prints on the last page too
    };

    // Shows the generated report (document()) in a window, modeless, and
    // returns that window; preview() waits until it is closed. A hook that
    // returns null is taken to have shown the report and returned already.
    using PreviewHook = std::function<QWidget*(Report& report)>;

    Report();
    ~Report() override;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    // The document's title (printer job, preview caption).
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // The report's records: one detail per record. Null: one pass. A
    // closed dataset is opened when the run starts.
    db::Dataset* dataset() const { return dataset_; }
    const QString& datasetName() const { return datasetName_; }
    void setDataset(db::Dataset* dataset, const QString& name = {});

    PageSettings& page() { return page_; }
    const PageSettings& page() const { return page_; }
    // Width of the bands: the page between its left and right margins.
    double bandWidth() const override;

    const FontSpec& font() const override { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }

    // With an empty dataset: true prints the pages without records, false
    // gives a document without pages.
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    Options& options() { return options_; }
    const Options& options() const { return options_; }

    // Bands in list order. Group headers nest in this order (the first is
    // the outermost); sub-details of one master print in this order.
    Band* addBand(BandType type, const QString& name = {});
    // The same with its designed height.
    Band* addBand(BandType type, const QString& name, double height);
    // A child band of `parent`, printed right below it.
    Band* addChildBand(Band* parent, const QString& name, double height);
    // Destroys the band; references to it from other bands are cleared.
    void removeBand(Band* band);
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }
    Band* findBand(const QString& name) const;
    // A control of any band, by name.
    Control* findControl(const QString& name) const;
    template <class T> T* control(const QString& name) const {
        return dynamic_cast<T*>(findControl(name));
    }

    // The dataset an expression names: the report's own for an empty name
    // or its own name, else a sub-detail's by its name (ignoring case).
    db::Dataset* datasetByName(const QString& name) const;

    // Events. beforePrint fires once at the start of every run.
    std::function<void(Report&)> beforePrint;
    PreviewHook previewHook;
    std::function<void(Report&)> afterPreview;
    // The print date and time of a run (system data); now by default.
    std::function<QDateTime()> clock;

    // Runs the report. Every run starts afresh (printing from the preview
    // runs it again). An exception of a handler or an expression ends the
    // run and propagates.
    const Document& generate();
    // The document of the last run.
    const Document& document() const { return document_; }

    // Runs the report and shows it through previewHook, else through the
    // default preview; waits for the window to close; then afterPreview.
    // While a preview of this report is open, brings it forward instead:
    // a second run would change the report under the open window.
    void preview();
    // Brings this report's open preview forward; false when none is open.
    bool raisePreview();
    static void setDefaultPreview(PreviewHook hook);

    // The formats a preview of this report offers to save in (the export
    // filters the report carries), in the save dialog's order; all of them
    // unless set.
    const std::vector<ExportFormat>& saveFormats() const { return saveFormats_; }
    void setSaveFormats(std::vector<ExportFormat> formats) { saveFormats_ = std::move(formats); }

    // The report's own printer: what its printer dialog chose (printer,
    // copies, page range) stays for the report's later prints.
    QPrinter& printer();
    // The printer dialog (the preview's dialogs) on printer(); false when
    // the user cancels.
    bool printerSetup(QWidget* parent = nullptr);
    // Runs the report and prints it on printer(); a run without pages
    // prints nothing. Raises EPrinter when the printer fails.
    void print();

private:
    QString name_;
    QString title_;
    db::Dataset* dataset_ = nullptr;
    QString datasetName_;
    PageSettings page_;
    FontSpec font_;
    bool printIfEmpty_ = true;
    Options options_;
    std::vector<std::unique_ptr<Band>> bands_;
    Document document_;
    std::vector<ExportFormat> saveFormats_ = exportFormats();
    std::unique_ptr<QPrinter> printer_;
    QPointer<QWidget> previewWindow_;
};

// One run of a report into a display list, in the order the handlers
// rely on: the report's before-print once; per page the page header (and
// its children) and the column header; per record the group breaks
// (outer to inner; a break breaks every inner level), the footers of the
// broken groups (innermost first, on the old group's last record), their
// headers (outer to inner), the detail (before-print, print, after-print)
// and the sub-details; after the last record every footer and the
// summary; the page footer as each page closes. A band that does not fit
// moves to a new page without firing again.
class Generator {
public:
    explicit Generator(Report& report);
    ~Generator();
    Document run();

private:
    class Impl;
    Report& report_;
};

// The platform's standard preview of a report: a PreviewWindow on the
// report's document that regenerates the report for printing and exports
// and deletes itself when closed. Report::preview() uses it when neither
// the report nor Report::setDefaultPreview() names another.
QWidget* showStandardPreview(Report& report);

} // namespace kovrel::report
