/*
 * Collects, one text line per finding, what a user would see cut off or out of place in a shown
 * window, measured against a given screen size. layoutProblems checks the window's frame and
 * minimum size, then walks every visible descendant once. For each it checks whether the control
 * leaves its parent's rectangle, applies the shared text rule of faltaParaOTexto, and runs one
 * type-specific check for line edits, tab bars, TDBGrid3D grids or list views; all of these append
 * to the same list. Each finding starts with a path built from named ancestors.
 * layoutProblemsOfAllPages calls settle and runs that walk, then clicks through the other pages of
 * each visible tab widget and adds only findings not seen before, because the walk skips controls
 * on hidden pages.
 */
#include "layout/layoutcheck.h"

#include "support/textocabe.h"
#include "ui/dbgrid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace kovrel::testing {

namespace {

// Unnamed widgets, and Qt's internal ones whose names start with "qt_", are reported by class name
// instead, so an unnamed QLineEdit reads as "QLineEdit".
QString nameOf(const QWidget& w) {
    QString name = w.objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        name = QString::fromLatin1(w.metaObject()->className());
    return name;
}

// The control and where it sits, so a finding names its place.
QString pathOf(const QWidget& w, const QWidget& window) {
    // Walks up from the control to just below the window and prepends each name, so the outermost
    // ancestor comes first. The control itself always appears; ancestors appear only when they
    // carry a name of their own. An edit "edNome" in an unnamed frame inside group box "gbDados"
    // gives "gbDados/edNome".
    QStringList names;
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        if (p == &w || (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")))
            names.prepend(nameOf(*p));
    return names.join(u'/');
}

// Gives the text as drawn, without accelerator markers: "&Salvar && Sair" becomes "Salvar & Sair".
// Doubled ampersands go to a placeholder character first, so removing the lone ones leaves them,
// and then they come back as single ones.
QString plain(QString text) {
    // "&&" is an ampersand, a lone "&" marks the accelerator.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

// Width of the widest line in the widget's own font, so a two-line label is measured by its longer
// line rather than by the whole text.
int textWidth(const QWidget& w, const QString& text) {
    int widest = 0;
    for (const QString& line : plain(text).split(u'\n'))
        widest = std::max(widest, w.fontMetrics().horizontalAdvance(line));
    return widest;
}

// True when some ancestor between the control and the window is the viewport of a scroll area. The
// test looks at the ancestor's parent because the viewport is a child of the scroll area. Content
// scrolled inside a viewport lies outside it by design, so the caller skips the out-of-parent
// check for such controls.
bool insideScrollArea(const QWidget& w, const QWidget& window) {
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

// Formats as width x height, e.g. "1024x768".
QString size(QSize s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// A label, button, check box, radio button, group box title or combo
// box whose text lacks room, by the rule the screen tests use.
void checkText(const QWidget& w, QStringList& out, const QString& path) {
    // A positive shortfall from faltaParaOTexto is reported in pixels, with at most the first 40
    // characters of the text; zero or less gives no finding.
    if (const int lacks = faltaParaOTexto(w); lacks > 0)
        out << QStringLiteral("%1: text \"%2\" lacks %3 px")
                   .arg(path, textoDe(w).left(40))
                   .arg(lacks);
}

// An edit's text wider than the room the edit gives it: the user reads
// only a part ("ços Paulista" for a supplier's name).
void checkEdit(const QLineEdit& edit, QStringList& out, const QString& path) {
    // displayText is what the edit draws, so a password edit is measured by its mask characters;
    // an empty edit has nothing to cut.
    const QString text = edit.displayText();
    if (text.isEmpty())
        return;
    // The option is built the way the edit builds it for painting, so the style's
    // SE_LineEditContents rectangle matches the area the text really gets; the frame width counts
    // only when the edit has a frame.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // Qt keeps two pixels on each side of the text and one for the cursor.
    const int room = contents.width() - margins.left() - margins.right() - 4 - 1;
    const int needed = edit.fontMetrics().horizontalAdvance(text);
    // Example: contents 120 px wide with no text margins leave 115 px, so a text advancing 130 px
    // is reported as needs 130, has 115.
    if (needed > room)
        out << QStringLiteral("%1: edit \"%2\" needs %3 px, has %4")
                   .arg(path, text.left(40))
                   .arg(needed)
                   .arg(room);
}

void checkTabs(const QTabBar& bar, QStringList& out, const QString& path) {
    // The style's horizontal padding of a tab, added to the text width to get what each tab needs.
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QRect tab = bar.tabRect(i);
        const QString text = plain(bar.tabText(i));
        // A tab lying beyond the bar's own rectangle is reported as outside instead of being
        // measured. Example: a 60 px text with 24 px of padding needs 84 px, so a tab 80 px wide
        // is reported.
        if (!bar.rect().contains(tab))
            out << QStringLiteral("%1: tab \"%2\" lies outside its bar").arg(path, text);
        else if (textWidth(bar, text) + space > tab.width())
            out << QStringLiteral("%1: tab \"%2\" needs %3 px, has %4")
                       .arg(path, text)
                       .arg(textWidth(bar, text) + space)
                       .arg(tab.width());
    }
}

// A number, date or time cut in a grid's shown rows: a cut description
// still reads, a cut figure or date reads wrong.
void checkValues(const ui::TDBGrid3D& grid, int column, QStringList& out, const QString& path) {
    // Only texts made entirely of digits, signs, separators, spaces and percent count as values.
    // Any letter makes the cell a description and skips it, so "12,50" is checked and "Caixa 12"
    // is not.
    static const QRegularExpression figure(QStringLiteral("^[-+0-9.,:/ %]+$"));
    // The grid paints its text 2 px in from each side of the cell.
    constexpr int margin = 4;
    const int room = grid.horizontalHeader()->sectionSize(column);
    // rowAt gives -1 when no row lies at that pixel. At the top this means there are no rows, so
    // first is clamped to 0. At the bottom it means the rows end above it, so last becomes the
    // final row. With no rows, last becomes -1 and the loop does nothing.
    const int first = std::max(0, grid.rowAt(0));
    int last = grid.rowAt(grid.viewport()->height() - 1);
    if (last < 0)
        last = grid.rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        const QString text = grid.cellText(row, column);
        if (text.isEmpty() || !figure.match(text).hasMatch())
            continue;
        const int needed = grid.fontMetrics().horizontalAdvance(text) + margin;
        // The 4 px margin is added to the text's advance: a value of 70 px in a 72 px column needs
        // 74 and is reported.
        if (needed > room) {
            out << QStringLiteral("%1: column \"%2\" cuts \"%3\" (needs %4 px, has %5)")
                       .arg(path, grid.columnTitle(column), text)
                       .arg(needed)
                       .arg(room);
            // Only the first cut value of a column is reported, so a long column does not flood
            // the list.
            return;
        }
    }
}

void checkGrid(const ui::TDBGrid3D& grid, QStringList& out, const QString& path) {
    const QHeaderView& header = *grid.horizontalHeader();
    // With the header hidden, no column is checked: neither titles nor values.
    if (header.isHidden())
        return;
    for (int i = 0; i < grid.columnCount(); ++i) {
        // Given by the form or a stored layout, or sized to the title and
        // the values shown: the title fits either way.
        if (header.isSectionHidden(i))
            continue;
        // sectionSizeHint is the width the header wants for the title; a section narrower than
        // that shows the title cut.
        const int needed = header.sectionSizeHint(i);
        if (needed > header.sectionSize(i))
            out << QStringLiteral("%1: column \"%2\" needs %3 px, has %4")
                       .arg(path, grid.columnTitle(i))
                       .arg(needed)
                       .arg(header.sectionSize(i));
        // Values are checked for every shown column, whether its title fit or not.
        checkValues(grid, i, out, path);
    }
}

// A list whose widest item is wider than the list: the user reads the
// items cut or scrolls sideways for them.
void checkList(const QListView& list, QStringList& out, const QString& path) {
    // sizeHintForColumn on the model column gives the widest item's wanted width. It is compared
    // with the viewport, the area left after the frame and scroll bars.
    const int needed = list.sizeHintForColumn(list.modelColumn());
    const int room = list.viewport()->width();
    // No model, or no rows under the root, gives no finding, whatever the hint says.
    if (list.model() && list.model()->rowCount(list.rootIndex()) > 0 && needed > room)
        out << QStringLiteral("%1: list items need %2 px, have %3").arg(path).arg(needed).arg(room);
}

} // namespace

// Runs three rounds because handling one batch of events can post more, such as a layout request
// causing a resize that posts another; longer chains are not waited for.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

QStringList layoutProblems(QWidget& window, QSize screen) {
    QStringList out;
    // frameGeometry includes the window frame, so decorations count against the screen.
    const QSize frame = window.frameGeometry().size();
    if (frame.width() > screen.width() || frame.height() > screen.height())
        out << QStringLiteral("window: %1 exceeds the screen %2").arg(size(frame), size(screen));
    // A minimum size larger than the screen is reported on its own, because the window could not
    // be shrunk to fit even when its current size does.
    if (window.minimumSize().width() > screen.width() ||
        window.minimumSize().height() > screen.height())
        out << QStringLiteral("window: minimum size %1 exceeds the screen %2")
                   .arg(size(window.minimumSize()), size(screen));

    // findChildren returns every descendant, nested ones included. Separate windows are skipped,
    // and so are controls hidden to this window, such as those on a tab page that is not current.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window))
            continue;
        const QString path = pathOf(*w, window);
        QWidget* parent = w->parentWidget();
        // The out-of-parent check is skipped inside scroll area viewports and for children of a
        // tab bar.
        if (parent && !insideScrollArea(*w, window) && !qobject_cast<QTabBar*>(parent) &&
            !parent->rect().contains(w->geometry()))
            out << QStringLiteral("%1: reaches out of %2 (%3 at %4,%5 in %6)")
                       .arg(path, nameOf(*parent), size(w->size()))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(size(parent->size()));
        // Every control goes through the text rule; then at most one of the type checks below
        // applies, picked by the first cast that succeeds.
        checkText(*w, out, path);
        if (const auto* edit = qobject_cast<QLineEdit*>(w))
            checkEdit(*edit, out, path);
        else if (const auto* bar = qobject_cast<QTabBar*>(w))
            checkTabs(*bar, out, path);
        else if (const auto* grid = qobject_cast<ui::TDBGrid3D*>(w))
            checkGrid(*grid, out, path);
        else if (const auto* list = qobject_cast<QListView*>(w))
            checkList(*list, out, path);
    }
    return out;
}

// The first pass sees only each tab widget's current page. The other pages are reached by clicking
// their tabs as a user would, so the form's own page-change handling runs and may keep the page
// from changing.
QStringList layoutProblemsOfAllPages(QWidget& window, QSize screen,
                                     const std::function<void(const QString& page)>& shown) {
    settle();
    QStringList out = layoutProblems(window, screen);
    // Findings are compared without their page prefix. One already found in the first pass or on
    // an earlier page is not added again, and a repeated finding keeps the first page's name.
    QSet<QString> seen(out.begin(), out.end());
    // shown gets an empty page name for the window as first opened.
    if (shown)
        shown(QString());
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        // Checked at each tab widget's turn, after earlier clicks, so a nested tab widget on a
        // page that is not current at that moment is skipped.
        if (!tabs->isVisibleTo(&window))
            continue;
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            // Hidden or disabled tabs are not clicked, and the current page was already covered by
            // the first pass.
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || i == tabs->currentIndex())
                continue;
            // The window is not put back on its first pages afterwards: each tab widget stays on
            // the last page clicked.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            settle();
            if (tabs->currentIndex() != i)
                continue; // the form refused the page
            const QString page = plain(tabs->tabText(i));
            for (const QString& p : layoutProblems(window, screen)) {
                if (!seen.contains(p))
                    out << QStringLiteral("[%1] %2").arg(page, p);
                seen.insert(p);
            }
            if (shown)
                shown(tabs->objectName() + u'-' + page);
        }
    }
    return out;
}

} // namespace kovrel::testing
