/*
 * A main window that shows a Document one page at a time in a PageView inside a scroll area, with
 * toolbar commands for zoom, page moves, print, save and load. currentPage_ is 1-based, with 0
 * meaning no pages; showDocument resets it after each document change, and updateState refreshes
 * the status text and the actions' states after each change. Print and every export but the page
 * file use a regenerated document when a regenerator is set and the document was not loaded from a
 * file. Each command runs inside guarded, so an error shows in a dialog and the window stays open.
 */
#include "report/preview/previewwindow.h"

#include "report/preview/pageview.h"
#include "report/render/pagefile.h"
#include "report/render/print.h"
#include "text/exception.h"
#include "ui/savetarget.h"
#include "ui/windowowner.h"
#include "ui/windowsize.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace kovrel::report {

namespace {

const QString kCaption = QStringLiteral("Visualização da Impressão");

} // namespace

PreviewWindow::PreviewWindow(Document document, QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)) {
    setObjectName(QStringLiteral("QRStandardPreview"));
    setWindowTitle(document_.title.isEmpty() ? kCaption : document_.title);

    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // addCommand creates and wires each action; the three zoom actions join an exclusive group
    // below, so one checked mode shows at a time.
    zoomWholePage_ = addCommand(QStringLiteral("zoomWholePage"), QStringLiteral("Página inteira"),
                                QStringLiteral("Mostrar a página inteira"),
                                [this] { setZoomMode(ZoomMode::WholePage); });
    zoomPageWidth_ =
        addCommand(QStringLiteral("zoomPageWidth"), QStringLiteral("Largura da página"),
                   QStringLiteral("Mostrar a página na largura da janela"),
                   [this] { setZoomMode(ZoomMode::PageWidth); });
    zoomActual_ = addCommand(QStringLiteral("zoomActual"), QStringLiteral("100%"),
                             QStringLiteral("Mostrar a página em tamanho real"),
                             [this] { setZoomMode(ZoomMode::Actual); });
    auto* zooms = new QActionGroup(this);
    for (QAction* zoom : {zoomWholePage_, zoomPageWidth_, zoomActual_}) {
        zoom->setCheckable(true);
        zooms->addAction(zoom);
    }
    toolBar_->addSeparator();
    first_ = addCommand(QStringLiteral("firstPage"), QStringLiteral("|<"),
                        QStringLiteral("Primeira página"), [this] { firstPage(); });
    previous_ = addCommand(QStringLiteral("previousPage"), QStringLiteral("<"),
                           QStringLiteral("Página anterior"), [this] { previousPage(); });
    next_ = addCommand(QStringLiteral("nextPage"), QStringLiteral(">"),
                       QStringLiteral("Próxima página"), [this] { nextPage(); });
    last_ = addCommand(QStringLiteral("lastPage"), QStringLiteral(">|"),
                       QStringLiteral("Última página"), [this] { lastPage(); });
    toolBar_->addSeparator();
    print_ = addCommand(QStringLiteral("print"), QStringLiteral("Imprimir"),
                        QStringLiteral("Imprimir o relatório"), [this] { print(); });
    save_ = addCommand(QStringLiteral("save"), QStringLiteral("Salvar"),
                       QStringLiteral("Salvar ou exportar o relatório"), [this] { save(); });
    // Load keeps no pointer, so updateState never disables it: a file can be opened even with no
    // pages.
    addCommand(QStringLiteral("load"), QStringLiteral("Abrir"),
               QStringLiteral("Abrir um relatório salvo"), [this] { load(); });
    // addToolAction inserts before this separator, so added actions stay ahead of the close
    // button.
    closeSeparator_ = toolBar_->addSeparator();
    close_ = new QToolButton(toolBar_);
    close_->setObjectName(QStringLiteral("closeButton"));
    close_->setText(QStringLiteral("&Fechar"));
    close_->setAutoRaise(true);
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    toolBar_->addWidget(close_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageArea"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the view once setWidget is called.
    view_ = new PageView;
    view_->setObjectName(QStringLiteral("pageView"));
    scroll_->setWidget(view_);
    // Viewport resizes are watched so the fitted zoom modes follow the window size; see
    // eventFilter.
    scroll_->viewport()->installEventFilter(this);
    setCentralWidget(scroll_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("pageStatus"));
    statusBar()->addWidget(status_, 1);

    // Runs last because it needs view_, scroll_ and every action in place.
    showDocument();
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::addCommand(const QString& name, const QString& text, const QString& tip,
                                   std::function<void()> command) {
    QAction* action = toolBar_->addAction(text);
    action->setObjectName(name);
    action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

void PreviewWindow::setRegenerate(Regenerate regenerate) {
    regenerate_ = std::move(regenerate);
}

void PreviewWindow::setDialogs(PreviewDialogs* dialogs) {
    dialogs_ = dialogs;
}

PreviewDialogs& PreviewWindow::dialogs() const {
    return dialogs_ ? *dialogs_ : previewDialogs();
}

// A fresh run backs print and export; a document loaded from a page file has no run behind it, so
// it is used as shown.
Document PreviewWindow::documentForOutput() {
    if (regenerate_ && !loaded_)
        return regenerate_();
    return document_;
}

void PreviewWindow::showDocument() {
    currentPage_ = document_.pageCount() > 0 ? 1 : 0;
    view_->setPage(currentPage_ > 0 ? &document_.pages.front() : nullptr);
    applyZoom();
    updateState();
}

// Out-of-range pages are clamped, so previous on page 1 or next on the last page changes nothing
// and emits no signal.
void PreviewWindow::setCurrentPage(int page) {
    if (document_.pageCount() == 0)
        return;
    page = std::clamp(page, 1, document_.pageCount());
    if (page == currentPage_)
        return;
    currentPage_ = page;
    view_->setPage(&document_.pages[static_cast<size_t>(page - 1)]);
    applyZoom(); // pages may differ in size
    updateState();
    emit currentPageChanged(page);
}

void PreviewWindow::firstPage() {
    setCurrentPage(1);
}
void PreviewWindow::previousPage() {
    setCurrentPage(currentPage_ - 1);
}
void PreviewWindow::nextPage() {
    setCurrentPage(currentPage_ + 1);
}
void PreviewWindow::lastPage() {
    setCurrentPage(document_.pageCount());
}

void PreviewWindow::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    applyZoom();
    updateState();
}

double PreviewWindow::zoom() const {
    return view_->zoom();
}

// The room is the viewport less the margins on both sides, at least 1 pixel each way. A 1000x700
// viewport and an 800x1100 page give byWidth 976/800 = 1.22 and byHeight 676/1100 = 0.61, so whole
// page uses 0.61.
void PreviewWindow::applyZoom() {
    const Page* page = view_->page();
    // With no page, or a zero-sized one, the division below has nothing to fit, so the zoom stays
    // as it was.
    if (!page || page->size.isEmpty())
        return;
    const QSize room =
        scroll_->viewport()->size() - QSize(2 * PageView::kMargin, 2 * PageView::kMargin);
    const double byWidth = std::max(1, room.width()) / page->size.width();
    const double byHeight = std::max(1, room.height()) / page->size.height();
    switch (zoomMode_) {
    case ZoomMode::WholePage:
        view_->setZoom(std::min(byWidth, byHeight));
        break;
    case ZoomMode::PageWidth:
        view_->setZoom(byWidth);
        break;
    case ZoomMode::Actual:
        view_->setZoom(1.0);
        break;
    }
}

QString PreviewWindow::statusText() const {
    return status_->text();
}

// With no pages both count and currentPage_ are 0, so navigation, print and save are all disabled.
void PreviewWindow::updateState() {
    const int count = document_.pageCount();
    status_->setText(QStringLiteral("Página %1 de %2").arg(currentPage_).arg(count));
    first_->setEnabled(currentPage_ > 1);
    previous_->setEnabled(currentPage_ > 1);
    next_->setEnabled(currentPage_ < count);
    last_->setEnabled(currentPage_ < count);
    zoomWholePage_->setChecked(zoomMode_ == ZoomMode::WholePage);
    zoomPageWidth_->setChecked(zoomMode_ == ZoomMode::PageWidth);
    zoomActual_->setChecked(zoomMode_ == ZoomMode::Actual);
    print_->setEnabled(count > 0);
    save_->setEnabled(count > 0);
}

// The platform's Exception is caught first, so its class name and message reach showError; other
// standard exceptions show as "Exception" with what() read in the local 8-bit encoding.
template <typename F> void PreviewWindow::guarded(F&& command) {
    // No exception leaves a command: it is shown, and the preview stays.
    try {
        command();
    } catch (const Exception& error) {
        dialogs().showError(this, error.className(), error.message());
    } catch (const std::exception& error) {
        dialogs().showError(this, QStringLiteral("Exception"),
                            QString::fromLocal8Bit(error.what()));
    }
}

void PreviewWindow::setSaveFormats(std::vector<ExportFormat> formats) {
    saveFormats_ = std::move(formats);
}

// The printer is made once and kept, so the choices made in the dialog carry over to the next
// print; the page range offered comes from the shown document, before any regeneration.
void PreviewWindow::print() {
    guarded([this] {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!dialogs().choosePrinter(this, *printer_, document_.pageCount()))
            return;
        // Regeneration runs only after the user confirms the printer.
        const Document output = documentForOutput();
        printDocument(output, *printer_);
    });
}

void PreviewWindow::save() {
    guarded([this] {
        const std::optional<SaveTarget> target = dialogs().chooseSaveFile(this, saveFormats_);
        if (!target)
            return;
        // The page file keeps the pages shown; every other format writes a
        // fresh run of the report.
        const bool pageFile = target->format == ExportFormat::PageFile;
        // For a page file, fresh stays empty and the report is not run again.
        Document fresh;
        if (!pageFile)
            fresh = documentForOutput();
        const Document& output = pageFile ? document_ : fresh;
        // Each file the export will write is confirmed in turn; declining any one cancels the save
        // before anything is written.
        for (const QString& name : exportFileNames(output, target->format, target->path))
            if (!ui::confirmSaveTarget(name, exportFileKind(target->format)))
                return;
        if (pageFile)
            savePageFile(output, target->path);
        else
            exportDocument(output, target->format, target->path);
    });
}

void PreviewWindow::load() {
    guarded([this] {
        const QString path = dialogs().chooseOpenFile(this);
        if (path.isEmpty())
            return;
        // If loadPageFile throws, document_ and loaded_ keep their old values and guarded shows
        // the error.
        document_ = loadPageFile(path);
        // From here on, print and export use this document instead of regenerating.
        loaded_ = true;
        showDocument();
    });
}

void PreviewWindow::addToolAction(QAction* action) {
    toolBar_->insertAction(closeSeparator_, action);
}

// Zoom and state are computed again after showing, once the maximized viewport has its real size.
void PreviewWindow::showPreview() {
    showMaximized();
    applyZoom();
    updateState();
}

// A local event loop blocks the caller until the window closes or is destroyed; the destroyed
// connection covers a window deleted on close. A window that is not visible returns at once.
void PreviewWindow::waitUntilClosed() {
    if (!isVisible())
        return;
    QEventLoop loop;
    connect(this, &PreviewWindow::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void PreviewWindow::exec() {
    showPreview();
    waitUntilClosed();
}

// Only on the change from hidden to shown does the window join the active modal and fit the
// screen, before Qt shows it.
void PreviewWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        ui::joinActiveModal(*this);
        ui::fitToScreen(*this);
    }
    QMainWindow::setVisible(visible);
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // closed is emitted only for an accepted close, which is what waitUntilClosed waits for.
    if (event->isAccepted())
        emit closed();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// In Actual mode viewport resizes leave the zoom alone; the event is always passed on.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
        zoomMode_ != ZoomMode::Actual)
        applyZoom();
    return QMainWindow::eventFilter(watched, event);
}

// The window deletes itself on close and exec blocks until then, so window must not be used after
// exec returns.
void previewDocument(Document document, PreviewWindow::Regenerate regenerate) {
    auto* window = new PreviewWindow(std::move(document));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setRegenerate(std::move(regenerate));
    window->exec();
}

} // namespace kovrel::report
