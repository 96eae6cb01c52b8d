#include "purchasing/editor/followup/followuppanel.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace {

QLabel* CriaLabel(QWidget* Dono, Qt::Alignment Alinhamento, bool Negrito) {
    auto* l = new QLabel(Dono);
    l->setWordWrap(true);
    l->setAlignment(Alinhamento | Qt::AlignTop);
    if (Negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A word-wrapped label's height for its width.
int AlturaTexto(const QLabel& l) {
    return l.text().isEmpty() ? 0 : l.heightForWidth(l.width());
}

// The width of the label's longest word, which wrapping cannot split.
int MaiorPalavra(const QLabel& l) {
    int maior = 0;
    for (const QString& p : l.text().split(u' ', Qt::SkipEmptyParts))
        maior = std::max(maior, l.fontMetrics().horizontalAdvance(p));
    return maior + 2 * l.margin() + 2;
}

} // namespace

TFollowUpPanel::TFollowUpPanel(QWidget* parent)
    : QFrame(parent), data_(CriaLabel(this, Qt::AlignRight, true)),
      usuario_(CriaLabel(this, Qt::AlignHCenter, true)),
      descricao_(CriaLabel(this, Qt::AlignLeft, false)) {
    setFrameShape(QFrame::NoFrame);
    QPalette p = data_->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    data_->setPalette(p);
    setFixedHeight(AlturaInicial);
    Posiciona();
}

void TFollowUpPanel::SetDataFollowUp(const QString& Texto) {
    data_->setText(Texto);
    // 72 fits the date in the original's font only: the date, a word of its
    // own, widens the label rather than losing its first digit.
    larguraData_ = std::max(LarguraData, MaiorPalavra(*data_));
    Posiciona();
}

void TFollowUpPanel::SetUsuarioFollowUp(const QString& Texto) {
    usuario_->setText(Texto);
}

void TFollowUpPanel::SetDescricaoFollowUp(const QString& Texto) {
    descricao_->setText(Texto);
    AjustaAltura();
}

void TFollowUpPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Posiciona();
    if (event->size().width() != event->oldSize().width())
        AjustaAltura();
}

// The labels sit side by side, each as tall as the panel. The description
// keeps the rest of the panel's width: a width fixed when the text came
// would be none for a panel made while its page was hidden.
void TFollowUpPanel::Posiciona() {
    const int h = height();
    data_->setGeometry(0, 0, larguraData_, h);
    usuario_->setGeometry(larguraData_, 0, LarguraUsuario, h);
    const int x = larguraData_ + LarguraUsuario;
    descricao_->setGeometry(x, 0, std::max(0, width() - x), h);
}

// As tall as the taller of date and description at their widths, plus 8.
void TFollowUpPanel::AjustaAltura() {
    setFixedHeight(std::max(AlturaTexto(*data_), AlturaTexto(*descricao_)) + 8);
}
