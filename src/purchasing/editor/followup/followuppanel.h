#pragma once

#include <QFrame>

class QLabel;

// One follow-up row on the editor's "Follow Up" page: the date (bold,
// blue, right-justified, 72 wide), the user (bold, centred, 96 wide) and
// the description in the rest, each wrapping its words. The panel is as
// tall as the taller of date and description, plus 8.
class TFollowUpPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFollowUpPanel(QWidget* parent = nullptr);

    static constexpr int LarguraData = 72;
    static constexpr int LarguraUsuario = 96;
    static constexpr int AlturaInicial = 32;

    void SetDataFollowUp(const QString& Texto);
    void SetUsuarioFollowUp(const QString& Texto);
    // Fixes the description's width to its current one, puts the text in
    // and sizes the panel to its texts.
    void SetDescricaoFollowUp(const QString& Texto);

    QLabel* LabelData() const { return data_; }
    QLabel* LabelUsuario() const { return usuario_; }
    QLabel* LabelDescricao() const { return descricao_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Posiciona();

    QLabel* data_;
    QLabel* usuario_;
    QLabel* descricao_;
    int larguraDescricao_ = -1; // -1: fills the rest
};
