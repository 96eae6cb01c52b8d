#pragma once

#include "report/document/displaylist.h"
#include "report/preview/previewdialogs.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace kovrel::report {

class PageView;

// The standard preview of a generated report: zoom, paging, print, save
// in every export format, load a saved page file, close. Modeless; a
// caller that must wait runs exec(), which returns when the window closes.
class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Actual };
    // Generates the report again; printing and exporting use a fresh run.
    using Regenerate = std::function<Document()>;

    explicit PreviewWindow(Document document, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void setRegenerate(Regenerate regenerate);
    // The formats the save command offers, in its dialog's order; all of
    // them unless set.
    void setSaveFormats(std::vector<ExportFormat> formats);
    const std::vector<ExportFormat>& saveFormats() const { return saveFormats_; }
    // Dialogs of this window only (not owned); null uses previewDialogs().
    void setDialogs(PreviewDialogs* dialogs);
    PreviewDialogs& dialogs() const;

    const Document& document() const { return document_; }
    // What printing and exporting write: a fresh run of the report, or the
    // shown pages when there is no run to repeat (none given, or a page
    // file was loaded).
    Document documentForOutput();

    int pageCount() const { return document_.pageCount(); }
    int currentPage() const { return currentPage_; } // 1-based; 0 without pages
    void setCurrentPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    double zoom() const;

    // "Página n de m".
    QString statusText() const;
    // Writes the status bar and the commands' states again.
    void updatePageCount() { updateState(); }

    // The commands of the tool bar; errors go to dialogs().showError.
    void print();
    void save();
    void load();

    // Adds a command to the tool bar after the load command and before the
    // close button.
    void addToolAction(QAction* action);
    QToolBar* toolBar() const { return toolBar_; }

    // Shows the window maximised, not modally, with the page count.
    void showPreview();
    // Runs a local event loop until the window closes.
    void waitUntilClosed();
    // showPreview, then waitUntilClosed.
    void exec();

    // Shown while a modal screen is open, the preview joins that screen
    // (ui/windowowner.h): it stays modeless and takes input.
    void setVisible(bool visible) override;

signals:
    void closed();
    void currentPageChanged(int page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(const QString& name, const QString& text, const QString& tip,
                        std::function<void()> command);
    void showDocument();
    void applyZoom();
    void updateState();
    template <typename F> void guarded(F&& command);

    Document document_;
    Regenerate regenerate_;
    std::vector<ExportFormat> saveFormats_ = exportFormats();
    bool loaded_ = false;
    PreviewDialogs* dialogs_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    int currentPage_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;

    QToolBar* toolBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* zoomWholePage_ = nullptr;
    QAction* zoomPageWidth_ = nullptr;
    QAction* zoomActual_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QAction* print_ = nullptr;
    QAction* save_ = nullptr;
    QAction* closeSeparator_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Shows a report in a new preview, which frees itself when closed, and
// waits until it closes.
void previewDocument(Document document, PreviewWindow::Regenerate regenerate = {});

} // namespace kovrel::report
