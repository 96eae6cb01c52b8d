/*
 * Puts a QTextEdit under a tool bar whose controls merge character formats into the current
 * selection or cursor position. updateToolBar reads the cursor's format and alignment back into
 * those controls. Actions are looked up again by object name, so the names set in the constructor
 * tie it to action() and updateToolBar. Content enters and leaves as RTF through text::rtf; bytes
 * that are not RTF are decoded from CP-1252 and loaded as plain text.
 */
#include "ui/richedit.h"

#include "text/cp1252.h"
#include "text/rtf.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovrel::ui {

namespace {

// Fills a 14×14 pixmap with the colour. The gray outline runs from 0 to 13 so it fits inside the
// 14 pixels.
QIcon swatch(const QColor& color) {
    QPixmap pm(14, 14);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pm);
}

// The sixteen colours of the original's colour picker.
const QList<QPair<QString, QColor>>& paletteColours() {
    // Function-local static, built once on the first call; its order is the order of the colour
    // menu.
    static const QList<QPair<QString, QColor>> colours = {
        {QStringLiteral("Preto"), QColor(0, 0, 0)},
        {QStringLiteral("Marrom"), QColor(128, 0, 0)},
        {QStringLiteral("Verde"), QColor(0, 128, 0)},
        {QStringLiteral("Oliva"), QColor(128, 128, 0)},
        {QStringLiteral("Azul-marinho"), QColor(0, 0, 128)},
        {QStringLiteral("Roxo"), QColor(128, 0, 128)},
        {QStringLiteral("Azul-petróleo"), QColor(0, 128, 128)},
        {QStringLiteral("Cinza"), QColor(128, 128, 128)},
        {QStringLiteral("Prata"), QColor(192, 192, 192)},
        {QStringLiteral("Vermelho"), QColor(255, 0, 0)},
        {QStringLiteral("Lima"), QColor(0, 255, 0)},
        {QStringLiteral("Amarelo"), QColor(255, 255, 0)},
        {QStringLiteral("Azul"), QColor(0, 0, 255)},
        {QStringLiteral("Fúcsia"), QColor(255, 0, 255)},
        {QStringLiteral("Água"), QColor(0, 255, 255)},
        {QStringLiteral("Branco"), QColor(255, 255, 255)},
    };
    return colours;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent) : QWidget(parent) {
    edit_ = new QTextEdit(this);
    edit_->setAcceptRichText(true);
    bar_ = new QToolBar(this);
    bar_->setIconSize(QSize(16, 16));

    fontBox_ = new QFontComboBox(bar_);
    fontBox_->setObjectName(QStringLiteral("fontName"));
    bar_->addWidget(fontBox_);
    sizeBox_ = new QComboBox(bar_);
    sizeBox_->setObjectName(QStringLiteral("fontSize"));
    // Editable so that sizes not in the list can be typed; the textActivated handler below accepts
    // them.
    sizeBox_->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizeBox_->addItem(QString::number(s));
    bar_->addWidget(sizeBox_);
    bar_->addSeparator();

    // Builds a checkable tool-bar action whose own caption is drawn in the style it applies. When
    // triggered, it runs `apply` on the current font and merges the result into the text.
    auto charAction = [this](const QString& name, const QString& text, const QKeySequence& key,
                             auto apply) {
        QAction* a = bar_->addAction(text);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setShortcut(key);
        QFont f = a->font();
        // The caption shows its effect: the bold action's "N" is drawn bold, and so on.
        apply(f, true);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [this, apply](bool on) {
            QTextCharFormat fmt;
            QFont font = edit_->currentFont();
            apply(font, on);
            // The four explicit setters after setFont ensure weight, italic, underline and
            // strike-out are part of the merged format, so switching a style off is merged as well
            // as switching it on.
            fmt.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
            fmt.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
            fmt.setFontItalic(font.italic());
            fmt.setFontUnderline(font.underline());
            fmt.setFontStrikeOut(font.strikeOut());
            edit_->mergeCurrentCharFormat(fmt);
        });
    };
    charAction(QStringLiteral("bold"), QStringLiteral("N"), QKeySequence::Bold,
               [](QFont& f, bool on) { f.setBold(on); });
    charAction(QStringLiteral("italic"), QStringLiteral("I"), QKeySequence::Italic,
               [](QFont& f, bool on) { f.setItalic(on); });
    charAction(QStringLiteral("underline"), QStringLiteral("S"), QKeySequence::Underline,
               [](QFont& f, bool on) { f.setUnderline(on); });
    charAction(QStringLiteral("strikeOut"), QStringLiteral("T"), QKeySequence(),
               [](QFont& f, bool on) { f.setStrikeOut(on); });

    // Colour: a menu of the standard colours (no modal picker).
    auto* colourButton = new QToolButton(bar_);
    colourButton->setObjectName(QStringLiteral("colour"));
    colourButton->setPopupMode(QToolButton::InstantPopup);
    colourButton->setIcon(swatch(Qt::black));
    auto* colourMenu = new QMenu(colourButton);
    for (const auto& [name, colour] : paletteColours()) {
        QAction* a = colourMenu->addAction(swatch(colour), name);
        a->setData(colour);
        // Captures the colour by value. The button's icon then shows the last colour chosen, not
        // the colour under the cursor.
        connect(a, &QAction::triggered, this, [this, colour, colourButton] {
            QTextCharFormat fmt;
            fmt.setForeground(colour);
            edit_->mergeCurrentCharFormat(fmt);
            colourButton->setIcon(swatch(colour));
        });
    }
    colourButton->setMenu(colourMenu);
    bar_->addWidget(colourButton);
    bar_->addSeparator();

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the others.
    auto* aligns = new QActionGroup(this);
    const QList<std::tuple<QString, QString, Qt::Alignment>> alignments = {
        {QStringLiteral("alignLeft"), QStringLiteral("Esq"), Qt::AlignLeft},
        {QStringLiteral("alignCenter"), QStringLiteral("Centro"), Qt::AlignHCenter},
        {QStringLiteral("alignRight"), QStringLiteral("Dir"), Qt::AlignRight},
        {QStringLiteral("alignJustify"), QStringLiteral("Just"), Qt::AlignJustify},
    };
    for (const auto& [name, text, align] : alignments) {
        QAction* a = bar_->addAction(text);
        a->setObjectName(name);
        a->setCheckable(true);
        aligns->addAction(a);
        // Copied into a plain local so that the lambda captures an ordinary value rather than a
        // structured binding.
        const Qt::Alignment al = align;
        connect(a, &QAction::triggered, this, [this, al] { edit_->setAlignment(al); });
    }

    connect(fontBox_, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        QTextCharFormat fmt;
        fmt.setFontFamilies({f.family()});
        edit_->mergeCurrentCharFormat(fmt);
    });
    // Text that is not a number, or a size of zero or less, is ignored: "abc" or "0" leaves the
    // format unchanged.
    connect(sizeBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        if (ok && size > 0) {
            QTextCharFormat fmt;
            fmt.setFontPointSize(size);
            edit_->mergeCurrentCharFormat(fmt);
        }
    });
    // Both signals are connected: a cursor move can change the paragraph alignment without
    // changing the character format.
    connect(edit_, &QTextEdit::currentCharFormatChanged, this, [this] { updateToolBar(); });
    connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] { updateToolBar(); });
    // Forwarded as is, so changed also fires when the text changes through loadRtf or clear.
    connect(edit_, &QTextEdit::textChanged, this, &RichTextEditor::changed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(edit_, 1);
    setFocusProxy(edit_);
    // Brings the controls into line with the empty document's starting format.
    updateToolBar();
}

QAction* RichTextEditor::action(const QString& name) const {
    // findChild searches below the tool bar, which owns the actions made by addAction. The colour
    // control is a QToolButton, not a QAction, so action("colour") returns null.
    return bar_->findChild<QAction*>(name);
}

void RichTextEditor::loadRtf(const QByteArray& content) {
    if (text::rtf::looksLikeRtf(content))
        text::rtf::read(content, *edit_->document());
    else
        edit_->setPlainText(text::fromCp1252(content));
    // Loading may not move the cursor, so the tool bar is refreshed explicitly.
    updateToolBar();
}

QByteArray RichTextEditor::rtf() const {
    return text::rtf::write(*edit_->document());
}

QString RichTextEditor::plainText() const {
    return edit_->toPlainText();
}

void RichTextEditor::clear() {
    edit_->clear();
}

bool RichTextEditor::isReadOnly() const {
    return edit_->isReadOnly();
}

void RichTextEditor::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    // Disabling the whole bar stops every format control while the text cannot be edited.
    bar_->setEnabled(!readOnly);
}

void RichTextEditor::updateToolBar() {
    const QTextCharFormat fmt = edit_->currentCharFormat();
    const QFont f = fmt.font();
    // Without the blockers, setting the font box would emit currentFontChanged, and that handler
    // would merge the family back into the document.
    const QSignalBlocker b1(fontBox_);
    const QSignalBlocker b2(sizeBox_);
    fontBox_->setCurrentFont(f);
    // pointSizeF is not positive when the font has no point size (for example, a pixel size); 10
    // is shown in that case.
    sizeBox_->setEditText(QString::number(f.pointSizeF() > 0 ? f.pointSizeF() : 10));
    // setChecked emits toggled, not triggered, so updating these actions does not reapply the
    // styles.
    action(QStringLiteral("bold"))->setChecked(f.bold());
    action(QStringLiteral("italic"))->setChecked(f.italic());
    action(QStringLiteral("underline"))->setChecked(f.underline());
    action(QStringLiteral("strikeOut"))->setChecked(f.strikeOut());
    const Qt::Alignment a = edit_->alignment();
    // Any alignment other than centre, right or justify, such as AlignLeading, is shown as left.
    const QString name = a.testFlag(Qt::AlignHCenter)   ? QStringLiteral("alignCenter")
                         : a.testFlag(Qt::AlignRight)   ? QStringLiteral("alignRight")
                         : a.testFlag(Qt::AlignJustify) ? QStringLiteral("alignJustify")
                                                        : QStringLiteral("alignLeft");
    action(name)->setChecked(true);
}

} // namespace kovrel::ui
