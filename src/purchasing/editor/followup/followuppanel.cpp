#include "purchasing/editor/followup/followuppanel.h"

#include <QLabel>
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
}

void TFollowUpPanel::SetUsuarioFollowUp(const QString& Texto) {
    usuario_->setText(Texto);
}

void TFollowUpPanel::SetDescricaoFollowUp(const QString& Texto) {
    larguraDescricao_ = descricao_->width();
    descricao_->setText(Texto);
    setFixedHeight(std::max(AlturaTexto(*data_), AlturaTexto(*descricao_)) + 8);
}

void TFollowUpPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Posiciona();
}

// The labels sit side by side, each as tall as the panel.
void TFollowUpPanel::Posiciona() {
    const int h = height();
    data_->setGeometry(0, 0, LarguraData, h);
    usuario_->setGeometry(LarguraData, 0, LarguraUsuario, h);
    const int x = LarguraData + LarguraUsuario;
    const int resto = std::max(0, width() - x);
    descricao_->setGeometry(x, 0, larguraDescricao_ >= 0 ? larguraDescricao_ : resto, h);
}
