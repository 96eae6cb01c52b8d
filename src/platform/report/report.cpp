/*
 * Report holds a report definition (bands, datasets, printer) and drives its output. generate runs
 * a Generator over it and keeps the resulting Document, which preview, printerSetup and print then
 * use. preview shows the document through a hook, either the report's own previewHook or the
 * process-wide default set by setDefaultPreview. It then blocks in a local event loop until the
 * window is closed, hidden by the program or destroyed, and finally calls afterPreview.
 */
#include "report/report.h"

#include "report/document/errors.h"
#include "report/preview/previewdialogs.h"
#include "report/preview/previewwindow.h"
#include "report/render/print.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace kovrel::report {

namespace {

Report::PreviewHook& defaultPreview() {
    // A function-local static: the default hook is created on first use, and setDefaultPreview
    // replaces it for every later preview.
    static Report::PreviewHook hook = showStandardPreview;
    return hook;
}

// Ends a local event loop when the watched window is closed or hidden by
// the program. Minimising hides it too, but as the window system's doing
// (a spontaneous hide): the window lives on and is restored later.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false lets the event reach the window as usual.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

} // namespace

QWidget* showStandardPreview(Report& report) {
    auto* window = new PreviewWindow(report.document());
    // The window deletes itself when closed; preview watches it through a QPointer rather than
    // owning it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The report is captured by reference, so regenerating from the window needs the report to
    // outlive the window.
    window->setRegenerate([&report] { return report.generate(); });
    window->setSaveFormats(report.saveFormats());
    window->showPreview();
    return window;
}

Report::Report() = default;
Report::~Report() = default;

void Report::setDataset(db::Dataset* dataset, const QString& name) {
    dataset_ = dataset;
    datasetName_ = name;
}

double Report::bandWidth() const {
    return page_.printableRect().width();
}

Band* Report::addBand(BandType type, const QString& name) {
    bands_.push_back(std::make_unique<Band>(this, type, name));
    return bands_.back().get();
}

Band* Report::addBand(BandType type, const QString& name, double height) {
    Band* b = addBand(type, name);
    b->setHeight(height);
    return b;
}

Band* Report::addChildBand(Band* parent, const QString& name, double height) {
    Band* b = addBand(BandType::Child, name, height);
    b->setParentBand(parent);
    return b;
}

void Report::removeBand(Band* band) {
    // Every band, including the one being removed, gets forget(band) before the erase destroys it.
    for (auto& b : bands_)
        b->forget(band);
    std::erase_if(bands_, [band](const auto& b) { return b.get() == band; });
}

Band* Report::findBand(const QString& name) const {
    // Names match case-insensitively; the first band in insertion order wins.
    for (const auto& b : bands_)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Control* Report::findControl(const QString& name) const {
    for (const auto& b : bands_)
        if (Control* c = b->findControl(name))
            return c;
    return nullptr;
}

db::Dataset* Report::datasetByName(const QString& name) const {
    // An empty name returns the report's own dataset, even when none is set; otherwise the
    // report's dataset is checked before any band's.
    if (name.isEmpty() || (dataset_ && name.compare(datasetName_, Qt::CaseInsensitive) == 0))
        return dataset_;
    for (const auto& b : bands_)
        if (b->dataset() && name.compare(b->datasetName(), Qt::CaseInsensitive) == 0)
            return b->dataset();
    return nullptr;
}

const Document& Report::generate() {
    // Each call runs a new Generator and replaces the stored document; the returned reference is
    // always the same member.
    document_ = Generator(*this).run();
    return document_;
}

void Report::setDefaultPreview(PreviewHook hook) {
    defaultPreview() = std::move(hook);
}

bool Report::raisePreview() {
    // Returns false when no preview window is held or it is not visible, and preview then builds a
    // new one.
    if (!previewWindow_ || !previewWindow_->isVisible())
        return false;
    previewWindow_->raise();
    previewWindow_->activateWindow();
    return true;
}

void Report::preview() {
    if (raisePreview())
        return;
    generate();
    const PreviewHook& hook = previewHook ? previewHook : defaultPreview();
    if (!hook)
        throw EReportError(QStringLiteral("Nenhuma janela de visualização disponível"));
    // A hook may return null or a hidden window, and then no wait happens.
    QPointer<QWidget> window = hook(*this);
    previewWindow_ = window;
    if (window && window->isVisible()) {
        QEventLoop loop;
        CloseWatcher watcher(loop);
        window->installEventFilter(&watcher);
        // destroyed also ends the loop, for a window deleted without a hide event reaching the
        // filter.
        QObject::connect(window.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        // window is a QPointer and becomes null if the window was deleted during the loop, so the
        // filter is removed only from a live window.
        if (window)
            window->removeEventFilter(&watcher);
    }
    // afterPreview runs whether or not a window was shown.
    if (afterPreview)
        afterPreview(*this);
}

QPrinter& Report::printer() {
    // The printer is created once in high-resolution mode and kept, so the choices made in
    // printerSetup carry over to print.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool Report::printerSetup(QWidget* parent) {
    // At least one page is passed, so the dialog gets a valid range even before generate has
    // produced pages.
    return previewDialogs().choosePrinter(parent, printer(), std::max(1, document_.pageCount()));
}

void Report::print() {
    generate();
    // An empty document sends nothing to the printer.
    if (document_.pageCount() > 0)
        printDocument(document_, printer());
}

} // namespace kovrel::report
