/*
 * Drives PreviewWindow through its named QActions and its toolbar, with ScriptedDialogs answering
 * the printer, save and open dialogs from fields the test sets. The Preview fixture shows
 * numberedPages(3) and installs a regenerate callback that counts runs and returns two "Nova"
 * pages. Whether the output contains "Nova" or "Página" therefore tells whether a command re-ran
 * the report or used the pages on screen. Results are read back with poppler and raw file reads.
 * Failures are expected to reach showError as "ClassName: message". The file-safety tests use
 * InUse and FullDisk to check that refused or failed saves leave existing files untouched.
 */
#include "documents.h"
#include "files/filesinuse.h"
#include "files/ioerror.h"
#include "poppler.h"
#include "report/preview/pageview.h"
#include "report/preview/previewwindow.h"
#include "report/render/pagefile.h"
#include "support/fulldisk.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

// Scripted dialogs: they answer what the test set and record the errors.
class ScriptedDialogs : public PreviewDialogs {
public:
    QString printTo; // empty: the printer dialog is cancelled
    // Returned as is by chooseSaveFile; an empty optional acts as a cancelled save dialog.
    std::optional<SaveTarget> saveAs;
    // The path chooseOpenFile returns for the load command.
    QString open;
    // Each entry is "ClassName: message", so tests match error kinds by prefix.
    QStringList errors;
    // Counted on every call, including the cancelled ones.
    int printerDialogs = 0;
    std::vector<ExportFormat> offered; // what the last save dialog listed

    // An accepted choice turns the printer into a PDF-to-file printer at printTo, so whatever is
    // printed can be read back with poppler.
    bool choosePrinter(QWidget*, QPrinter& printer, int) override {
        ++printerDialogs;
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
    std::optional<SaveTarget> chooseSaveFile(QWidget*,
                                             const std::vector<ExportFormat>& formats) override {
        offered = formats;
        return saveAs;
    }
    QString chooseOpenFile(QWidget*) override { return open; }
    void showError(QWidget*, const QString& className, const QString& message) override {
        errors << className + QStringLiteral(": ") + message;
    }
};

class Preview : public ::testing::Test {
protected:
    // The regenerated document differs from the shown one in both page count and text ("Nova"
    // against "Página"), so each test can tell which one a command used.
    void SetUp() override {
        window = std::make_unique<PreviewWindow>(numberedPages(3));
        window->setDialogs(&dialogs);
        window->setRegenerate([this] {
            ++runs;
            return numberedPages(2, QStringLiteral("Nova"));
        });
        window->showPreview();
    }

    // Actions are found by object name; a missing name gives null, which the tests dereference
    // directly.
    QAction* action(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }

    // dialogs is declared before window, so it is destroyed after the window that holds a pointer
    // to it.
    ScriptedDialogs dialogs;
    std::unique_ptr<PreviewWindow> window;
    int runs = 0;
    QTemporaryDir dir;
};

TEST_F(Preview, OpensMaximisedOnTheFirstPageAtPageWidth) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Visualização da Impressão"));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->statusText(), QStringLiteral("Página 1 de 3"));
    EXPECT_EQ(window->zoomMode(), PreviewWindow::ZoomMode::PageWidth);
    auto* close = window->findChild<QToolButton*>(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Fechar"));
}

TEST_F(Preview, PagesThroughTheDocument) {
    // Each step starts from where the previous one left off on the 3-page document. The first and
    // previous actions share backEnabled, and the next and last actions share forwardEnabled.
    const struct {
        const char* command;
        const char* status;
        bool backEnabled;
        bool forwardEnabled;
    } steps[] = {
        {"nextPage", "Página 2 de 3", true, true},     {"nextPage", "Página 3 de 3", true, false},
        {"previousPage", "Página 2 de 3", true, true}, {"firstPage", "Página 1 de 3", false, true},
        {"lastPage", "Página 3 de 3", true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        action(step.command)->trigger();
        EXPECT_EQ(window->statusText(), QString::fromUtf8(step.status));
        EXPECT_EQ(action("firstPage")->isEnabled(), step.backEnabled);
        EXPECT_EQ(action("previousPage")->isEnabled(), step.backEnabled);
        EXPECT_EQ(action("nextPage")->isEnabled(), step.forwardEnabled);
        EXPECT_EQ(action("lastPage")->isEnabled(), step.forwardEnabled);
    }
    // The view shows the current page.
    auto* view = window->findChild<PageView*>();
    ASSERT_NE(view, nullptr);
    // The status is 1-based, so "Página 3" is pages[2].
    EXPECT_EQ(view->page(), &window->document().pages[2]);
    // An out-of-range page is expected to clamp to the last page, 3.
    window->setCurrentPage(99);
    EXPECT_EQ(window->currentPage(), 3);
}

TEST_F(Preview, ZoomsToWholePagePageWidthAndActualSize) {
    auto* area = window->findChild<QScrollArea*>();
    // The space a zoomed page may fill is the viewport minus PageView::kMargin on every side.
    const QSize room =
        area->viewport()->size() - QSize(2 * PageView::kMargin, 2 * PageView::kMargin);
    const QSizeF page = a4();

    action("zoomActual")->trigger();
    EXPECT_DOUBLE_EQ(window->zoom(), 1.0);
    EXPECT_TRUE(action("zoomActual")->isChecked());
    EXPECT_FALSE(action("zoomPageWidth")->isChecked());
    action("zoomWholePage")->trigger();
    // Whole page must fit both sides within half a pixel, with the height expected to be the side
    // that fills.
    EXPECT_LE(page.height() * window->zoom(), room.height() + 0.5);
    EXPECT_LE(page.width() * window->zoom(), room.width() + 0.5);
    EXPECT_NEAR(page.height() * window->zoom(), room.height(), 1.0); // A4 is higher than wide
    action("zoomPageWidth")->trigger();
    EXPECT_NEAR(page.width() * window->zoom(), room.width(), 1.0);
    // The page view follows the zoom.
    EXPECT_EQ(window->findChild<PageView*>()->width(),
              static_cast<int>(std::ceil(page.width() * window->zoom())) + 2 * PageView::kMargin);
}

TEST_F(Preview, EscapeAndTheCloseButtonCloseIt) {
    int closed = 0;
    // Escape and the close button should each emit closed once, for 2 in all.
    QObject::connect(window.get(), &PreviewWindow::closed, [&] { ++closed; });
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window->showPreview();
    window->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed, 2);
}

TEST_F(Preview, ExecWaitsUntilTheWindowCloses) {
    bool closedByTimer = false;
    // A zero-delay timer fires only once an event loop runs, so closedByTimer proves exec ran its
    // own loop and returned only after the close.
    QTimer::singleShot(0, [&] {
        closedByTimer = true;
        window->close();
    });
    window->exec();
    EXPECT_TRUE(closedByTimer);
    EXPECT_FALSE(window->isVisible());
}

TEST(PreviewDocument, ReturnsOnceTheSelfDeletingWindowCloses) {
    QPointer<PreviewWindow> seen;
    QTimer::singleShot(0, [&] {
        // previewDocument creates its own window, so the timer has to find it among the visible
        // top-level widgets.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<PreviewWindow*>(widget);
                preview && preview->isVisible())
                seen = preview;
        }
        if (seen)
            seen->close();
    });
    previewDocument(numberedPages(1));
    ASSERT_FALSE(seen.isNull()) << "still alive until the event loop deletes it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
}

TEST_F(Preview, PrintingRunsTheReportAgainAfterThePrinterDialog) {
    // printTo is still empty, so the dialog returns false and the report must not run.
    action("print")->trigger(); // dialog cancelled
    EXPECT_EQ(runs, 0);
    dialogs.printTo = dir.filePath(QStringLiteral("printed.pdf"));
    action("print")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialogs.printerDialogs, 2);
    const QString text = poppler::text(dialogs.printTo);
    EXPECT_TRUE(text.contains(QStringLiteral("Nova 2")));
    // "Nova" without "Página" shows the print came from the regenerated document, not from the
    // pages on screen.
    EXPECT_FALSE(text.contains(QStringLiteral("Página")));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(Preview, ExportsRunTheReportAgainWhileThePageFileKeepsTheShownPages) {
    dialogs.saveAs = SaveTarget{dir.filePath(QStringLiteral("a.csv")), ExportFormat::Csv};
    action("save")->trigger();
    EXPECT_EQ(runs, 1);
    QFile csv(dialogs.saveAs->path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV holds the two regenerated pages, one line each.
    EXPECT_EQ(csv.readAll(), QByteArray("Nova 1\r\nNova 2\r\n"));

    dialogs.saveAs = SaveTarget{dir.filePath(QStringLiteral("a.kvp")), ExportFormat::PageFile};
    action("save")->trigger();
    // runs stays 1: a page-file save writes the 3 shown pages without re-running the report.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loadPageFile(dialogs.saveAs->path).pageCount(), 3);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(Preview, SaveOffersTheFormatsSetForTheWindow) {
    dialogs.saveAs.reset();
    action("save")->trigger();
    // With no formats set, the offer is the full exportFormats() list.
    EXPECT_EQ(dialogs.offered, exportFormats());
    window->setSaveFormats({ExportFormat::Rtf, ExportFormat::Csv});
    action("save")->trigger();
    EXPECT_EQ(dialogs.offered, (std::vector<ExportFormat>{ExportFormat::Rtf, ExportFormat::Csv}));
}

TEST_F(Preview, LoadsASavedPageFileAndPrintsItWithoutRunningTheReport) {
    Document saved = numberedPages(5, QStringLiteral("Salva"));
    dialogs.open = dir.filePath(QStringLiteral("b.kvp"));
    // Printing after the load uses the 5 loaded pages, so runs stays 0 and "Salva 5" is in the
    // output.
    savePageFile(saved, dialogs.open);
    action("load")->trigger();
    EXPECT_EQ(window->statusText(), QStringLiteral("Página 1 de 5"));

    dialogs.printTo = dir.filePath(QStringLiteral("loaded.pdf"));
    action("print")->trigger();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(poppler::text(dialogs.printTo).contains(QStringLiteral("Salva 5")));
}

TEST_F(Preview, ACommandThatFailsIsShownAndThePreviewStays) {
    dialogs.open = dir.filePath(QStringLiteral("not-a-report.kvp"));
    QFile junk(dialogs.open);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    action("load")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The load fails with EReadError, and the window keeps its 3 pages.
    EXPECT_TRUE(dialogs.errors.front().startsWith(QStringLiteral("EReadError: ")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statusText(), QStringLiteral("Página 1 de 3"));

    // The save target's folder does not exist, so the save fails with EFCreateError.
    dialogs.saveAs = SaveTarget{dir.filePath(QStringLiteral("missing/a.pdf")), ExportFormat::Pdf};
    action("save")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors.back().startsWith(QStringLiteral("EFCreateError: ")));
}

// The disk fills up while the pages are saved again as metafiles: every
// page file there before stays byte for byte, no temporary file is left,
// and the error names the system's reason.
TEST_F(Preview, MetafilesOnAFullDiskKeepTheOldPagesAndTheErrorIsShown) {
    // A WMF save writes one file per page, numbered from 0001; the regenerated 2 pages give the
    // two names checked next.
    dialogs.saveAs = SaveTarget{dir.filePath(QStringLiteral("compras.wmf")), ExportFormat::Wmf};
    action("save")->trigger();
    const QStringList antes = kovrel::testing::folderEntries(dir.path());
    ASSERT_EQ(antes, (QStringList{"compras0001.wmf", "compras0002.wmf"}));
    QList<QByteArray> conteudos;
    for (const QString& a : antes)
        conteudos << kovrel::testing::fileBytes(dir.filePath(a));
    {
        // The disk limit holds only inside this block, for the second save.
        kovrel::testing::FullDisk cheio(64);
        action("save")->trigger();
    }
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        QStringLiteral("EFCreateError: Não foi possível gravar o arquivo")));
    // The message should carry the system text for EFBIG, the error a write over the size limit
    // reports.
    EXPECT_TRUE(dialogs.errors[0].contains(kovrel::files::ioErrorText(EFBIG)))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(kovrel::testing::folderEntries(dir.path()), antes);
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_EQ(kovrel::testing::fileBytes(dir.filePath(antes[i])), conteudos[i]);
}

// Before anything is written: a file the program uses is refused with a
// message; a file of another kind is replaced only after "Sim".
TEST_F(Preview, SaveChecksTheChosenFileFirst) {
    // caixas collects the message boxes shown while it lives, and answer() sets the reply to the
    // next question.
    kovrel::ui::ScriptedDialogs caixas;
    const QString banco = dir.filePath(QStringLiteral("dados.csv"));
    const QString pdf = dir.filePath(QStringLiteral("antigo.csv"));
    // The explicit length 17 keeps the embedded NUL and the byte after it; without it the
    // constructor would stop at the NUL.
    for (const auto& [caminho, bytes] : {std::pair{banco, QByteArray("SQLite format 3\0x", 17)},
                                         std::pair{pdf, QByteArray("%PDF-1.4\n")}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const kovrel::files::InUse aberto(banco, kovrel::files::Use::Database);
    dialogs.saveAs = SaveTarget{banco, ExportFormat::Csv};
    action("save")->trigger();
    // A database in use gets one Error box and no question, and its bytes stay.
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.shown()[0].type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(caixas.shown()[0].text.contains(QStringLiteral("é o banco de dados aberto")));
    EXPECT_EQ(kovrel::testing::fileBytes(banco), QByteArray("SQLite format 3\0x", 17));

    caixas.clear();
    // antigo.csv holds PDF bytes, and the message names a PDF, so the check goes by the contents,
    // not the extension. Answering No leaves it as it was.
    caixas.answer(kovrel::ui::mrNo);
    dialogs.saveAs = SaveTarget{pdf, ExportFormat::Csv};
    action("save")->trigger();
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_TRUE(caixas.shown()[0].text.contains(QStringLiteral("é um documento PDF")));
    EXPECT_EQ(kovrel::testing::fileBytes(pdf), QByteArray("%PDF-1.4\n"));

    caixas.clear();
    caixas.answer(kovrel::ui::mrYes);
    // saveAs still points at antigo.csv; Yes lets the CSV of the regenerated pages replace it.
    action("save")->trigger();
    EXPECT_EQ(kovrel::testing::fileBytes(pdf), QByteArray("Nova 1\r\nNova 2\r\n"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// The printer dialog's print to a file saves a file like any other: never
// over a file the program uses, and a full disk keeps the file there.
TEST_F(Preview, PrintToAFileIsCheckedAsASave) {
    const QString banco = dir.filePath(QStringLiteral("demo.db"));
    const QByteArray sqlite("SQLite format 3\0x", 17);
    QFile f(banco);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sqlite);
    f.close();
    {
        const kovrel::files::InUse aberto(banco, kovrel::files::Use::Database);
        dialogs.printTo = banco;
        // The print is attempted while aberto lives; the checks after the block see the refusal it
        // caused.
        action("print")->trigger();
    }
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("é o banco de dados aberto")))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(kovrel::testing::fileBytes(banco), sqlite);

    dialogs.printTo = dir.filePath(QStringLiteral("impresso.pdf"));
    // A first print succeeds, so the next one under FullDisk has an existing file to overwrite.
    action("print")->trigger();
    const QByteArray impresso = kovrel::testing::fileBytes(dialogs.printTo);
    ASSERT_TRUE(impresso.startsWith("%PDF"));
    {
        kovrel::testing::FullDisk cheio(64);
        action("print")->trigger();
    }
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors[1].contains(kovrel::files::ioErrorText(EFBIG)));
    EXPECT_EQ(kovrel::testing::fileBytes(dialogs.printTo), impresso);
    // Only the two original files remain, so the failed print left no temporary file behind.
    EXPECT_EQ(kovrel::testing::folderEntries(dir.path()), (QStringList{"demo.db", "impresso.pdf"}));
}

TEST_F(Preview, AddedToolCommandsGoBeforeTheCloseButton) {
    auto* mail = new QAction(QStringLiteral("E-mail"), window.get());
    window->addToolAction(mail);
    const QList<QAction*> actions = window->toolBar()->actions();
    const auto index = [&](QAction* a) { return actions.indexOf(a); };
    QAction* closeAction = nullptr;
    // The close button is a widget on the toolbar, so its action is found by mapping each action
    // to its widget.
    for (QAction* a : actions) {
        if (window->toolBar()->widgetForAction(a) ==
            window->findChild<QToolButton*>(QStringLiteral("closeButton")))
            closeAction = a;
    }
    ASSERT_NE(closeAction, nullptr);
    EXPECT_GT(index(mail), index(action("load")));
    EXPECT_LT(index(mail), index(closeAction));
}

TEST(PreviewCaption, ATitledReportNamesTheWindow) {
    Document document = numberedPages(1);
    document.title = QStringLiteral("Relatório Gerencial");
    PreviewWindow window(document);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relatório Gerencial"));
}

TEST(PreviewEmpty, AReportWithoutPagesOffersNothingToPrint) {
    // An empty document reports page 0 of 0 and disables printing and paging.
    PreviewWindow window{Document{}};
    EXPECT_EQ(window.statusText(), QStringLiteral("Página 0 de 0"));
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("print"))->isEnabled());
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("nextPage"))->isEnabled());
}

} // namespace
