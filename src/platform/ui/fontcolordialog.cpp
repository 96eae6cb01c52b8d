/*
 * Builds one modal dialog from Qt's font panel, a colour combo box and OK/Cancel buttons. The
 * constructor seeds both parts from the initial FontChoice. choice() reads the font and colour
 * back from the live widgets, so it reports the current selection whether or not the dialog was
 * accepted.
 */
#include "ui/fontcolordialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace kovrel::ui {

namespace {

struct CorPadrao {
    const char* nome;
    QRgb rgb;
};

// The sixteen colours the font dialog offers, in its order.
const CorPadrao coresPadrao[] = {
    {"Preto", 0x000000},         {"Marrom", 0x800000},       {"Verde", 0x008000},
    {"Oliva", 0x808000},         {"Azul-marinho", 0x000080}, {"Roxo", 0x800080},
    {"Azul-petróleo", 0x008080}, {"Cinza", 0x808080},        {"Prata", 0xC0C0C0},
    {"Vermelho", 0xFF0000},      {"Verde-limão", 0x00FF00},  {"Amarelo", 0xFFFF00},
    {"Azul", 0x0000FF},          {"Fúcsia", 0xFF00FF},       {"Azul-piscina", 0x00FFFF},
    {"Branco", 0xFFFFFF},
};

// Fills a 16x12 swatch and outlines it with the painter's default pen; the outline ends at 15,11
// so it stays inside the pixmap.
QIcon amostra(const QColor& cor) {
    QPixmap p(16, 12);
    p.fill(cor);
    QPainter(&p).drawRect(0, 0, 15, 11);
    return QIcon(p);
}

} // namespace

FontColorDialog::FontColorDialog(const FontChoice& initial, QWidget* parent)
    : QDialog(parent), panel_(new QFontDialog(this)), cores_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Fonte"));
    // Qt's own panel, not the platform's: only it has the effects boxes.
    panel_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // As a plain child widget, the panel is placed by the layout below instead of opening as its
    // own window.
    panel_->setWindowFlags(Qt::Widget);
    panel_->setSizeGripEnabled(false);
    panel_->setCurrentFont(initial.font);

    // Each entry carries its QColor as item data, which findData below and choice() both read.
    for (const CorPadrao& c : coresPadrao)
        cores_->addItem(amostra(QColor(c.rgb)), QString::fromUtf8(c.nome), QColor(c.rgb));
    // Rebuilding the colour from rgb() drops alpha and any non-RGB spec, so an equal colour given
    // another way still finds its standard entry.
    int atual = cores_->findData(QColor(initial.color.rgb()));
    if (atual < 0) {
        // A colour of its own is kept, not rounded to the nearest standard one.
        cores_->addItem(amostra(initial.color), QStringLiteral("Personalizada"), initial.color);
        atual = cores_->count() - 1;
    }
    cores_->setCurrentIndex(atual);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* cor = new QFormLayout;
    cor->addRow(QStringLiteral("Co&r:"), cores_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(cor);
    layout->addWidget(botoes);
}

FontChoice FontColorDialog::choice() const {
    // Returns the colour stored with the selected entry, including the custom one.
    return {panel_->currentFont(), cores_->currentData().value<QColor>()};
}

} // namespace kovrel::ui
