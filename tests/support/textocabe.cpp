/*
 * Measures how many pixels the text of each label, button, group box title or combo box lacks to
 * fit its control, and lists the visible controls of a window whose text is cut. faltaParaOTexto
 * picks a measurer by widget class. Each one compares the font's advance for the text, as drawn,
 * with the area the widget's style gives it. mostraMaximizada should run first, so that layouts
 * have settled at the target size before textosCortados walks the window's children; guardaTela
 * keeps a picture to inspect.
 */
#include "support/textocabe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <algorithm>

namespace kovrel::testing {

namespace {

// The text as drawn: without the mnemonic marks ("&&" stays one "&").
QString semMnemonico(QString texto) {
    // "&&" is parked as \x01 so that removing the single mnemonic marks spares it, then restored:
    // "Save && &Quit" becomes "Save & Quit".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

int faltaNoLabel(const QLabel& l) {
    // Rich text is not measured, and empty text lacks nothing.
    if (l.textFormat() == Qt::RichText || l.text().isEmpty())
        return 0;
    const QFontMetrics fm = l.fontMetrics();
    const QString texto = semMnemonico(l.text());
    // The margin is taken off both sides, and a negative margin counts as zero.
    const int largura = l.contentsRect().width() - 2 * std::max(l.margin(), 0);
    if (!l.wordWrap())
        return std::max(0, fm.horizontalAdvance(texto) - largura);
    // A wrapped label breaks only between words, so its widest word must fit the width on its own.
    int palavra = 0;
    for (const QString& p :
         texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        palavra = std::max(palavra, fm.horizontalAdvance(p));
    // heightForWidth gives the height the wrapped lines need at the current width. The result is
    // the worse of the width and height shortfalls.
    const int altura = l.heightForWidth(l.width());
    return std::max({0, palavra - largura, altura - l.height()});
}

int faltaNoBotao(const QAbstractButton& b) {
    if (b.text().isEmpty())
        return 0;
    QStyleOptionButton opcao;
    opcao.initFrom(&b);
    opcao.text = b.text();
    // Check boxes and radio buttons use their own content rectangles, which leave out the
    // indicator.
    QStyle::SubElement conteudo = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&b))
        conteudo = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&b))
        conteudo = QStyle::SE_RadioButtonContents;
    else if (const auto* ferramenta = qobject_cast<const QToolButton*>(&b)) {
        // A tool button draws its text inside its frame, beside its icon
        // when it shows both, and no text when it shows the icon only.
        const bool comIcone = !b.icon().isNull();
        const Qt::ToolButtonStyle estilo = ferramenta->toolButtonStyle();
        if (comIcone && estilo == Qt::ToolButtonIconOnly)
            return 0;
        const int icone =
            comIcone && estilo == Qt::ToolButtonTextBesideIcon ? b.iconSize().width() + 4 : 0;
        // The frame width is taken off both sides of the button.
        const int moldura = b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
        return std::max(0, b.fontMetrics().horizontalAdvance(semMnemonico(b.text())) + icone -
                               (b.width() - 2 * moldura));
    }
    const QRect area = b.style()->subElementRect(conteudo, &opcao, &b);
    return std::max(0, b.fontMetrics().horizontalAdvance(semMnemonico(b.text())) - area.width());
}

int faltaNoGrupo(const QGroupBox& g) {
    if (g.title().isEmpty())
        return 0;
    QStyleOptionGroupBox opcao;
    opcao.initFrom(&g);
    opcao.text = g.title();
    opcao.subControls = QStyle::SC_GroupBoxLabel;
    if (g.isCheckable())
        opcao.subControls |= QStyle::SC_GroupBoxCheckBox;
    // The style sizes the title's place to its text; the box cuts it.
    const QRect titulo =
        g.style()->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, &g);
    // Positive only when the title ends past the box's right edge: a title ending at 210 in a box
    // ending at 199 lacks 11 px.
    return std::max(0, titulo.right() - g.rect().right());
}

int faltaNaCaixa(const QComboBox& c) {
    if (c.currentText().isEmpty())
        return 0;
    QStyleOptionComboBox opcao;
    opcao.initFrom(&c);
    opcao.editable = c.isEditable();
    opcao.currentText = c.currentText();
    const QRect campo =
        c.style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, &c);
    return std::max(0, c.fontMetrics().horizontalAdvance(c.currentText()) - campo.width());
}

} // namespace

QString textoDe(const QWidget& w) {
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w))
        return g->title();
    if (const auto* c = qobject_cast<const QComboBox*>(&w))
        return c->currentText();
    return {};
}

QSize areaMaximizada(QSize desktop) {
    // 64 px come off the height only: 1366x768 gives 1366x704.
    return {desktop.width(), desktop.height() - 64};
}

void mostraMaximizada(QWidget& janela, QSize desktop) {
    // Clearing the window state lets the explicit size apply. The size is set again after show in
    // case showing changed it, and processEvents lets the layouts settle.
    janela.setWindowState(Qt::WindowNoState);
    janela.resize(areaMaximizada(desktop));
    janela.show();
    janela.resize(areaMaximizada(desktop));
    QApplication::processEvents();
}

int faltaParaOTexto(const QWidget& controle) {
    if (const auto* l = qobject_cast<const QLabel*>(&controle))
        return faltaNoLabel(*l);
    if (const auto* b = qobject_cast<const QAbstractButton*>(&controle))
        return faltaNoBotao(*b);
    if (const auto* g = qobject_cast<const QGroupBox*>(&controle))
        return faltaNoGrupo(*g);
    if (const auto* c = qobject_cast<const QComboBox*>(&controle))
        return faltaNaCaixa(*c);
    return 0;
}

QStringList textosCortados(const QWidget& janela) {
    QStringList cortados;
    // findChildren walks all descendants. isVisibleTo skips controls hidden within janela, such as
    // those on tab pages that are not shown.
    for (const QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&janela))
            continue;
        if (const int falta = faltaParaOTexto(*w); falta > 0)
            cortados << QStringLiteral("%1 \"%2\" (-%3 px)")
                            .arg(w->objectName(), textoDe(*w))
                            .arg(falta);
    }
    return cortados;
}

void guardaTela(QWidget& janela, const QString& nome) {
    // The folder sits beside the executable's directory. mkpath creates any missing parents and is
    // harmless when the folder already exists.
    const QString pasta = QApplication::applicationDirPath() + QStringLiteral("/../telas");
    QDir().mkpath(pasta);
    janela.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

} // namespace kovrel::testing
