#pragma once

#include <QFrame>

class QLabel;

// One follow-up row on the editor's "Follow Up" page: the date (bold,
// blue, right-justified, 72 wide or as wide as its longest word), the user
// (bold, centred, 96 wide) and the description in the rest of the panel's
// width, each wrapping its words. The panel is as tall as the taller of
// date and description, plus 8, at every width it gets.
class TFollowUpPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFollowUpPanel(QWidget* parent = nullptr);

    static constexpr int LarguraData = 72;
    static constexpr int LarguraUsuario = 96;
    static constexpr int AlturaInicial = 32;

    void SetDataFollowUp(const QString& Texto);
    void SetUsuarioFollowUp(const QString& Texto);
    // Puts the text in and sizes the panel to its texts.
    void SetDescricaoFollowUp(const QString& Texto);

    QLabel* LabelData() const { return data_; }
    QLabel* LabelUsuario() const { return usuario_; }
    QLabel* LabelDescricao() const { return descricao_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Posiciona();
    void AjustaAltura();

    QLabel* data_;
    QLabel* usuario_;
    QLabel* descricao_;
    int larguraData_ = LarguraData;
};
