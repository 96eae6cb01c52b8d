#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kovrel::ui {

// An edit with an associated up-down control. The edit keeps free text:
// what the user typed ("x" included) is what text() returns; the arrows
// (and the Up and Down keys) write the stepped position into it. A whole
// number in the edit, typed or set, is the position (within the range).
//
// Restricted to its range, it takes only whole numbers within the range:
// other keys are refused, and an edit left empty (or with a sign alone)
// shows its last number again, which text() gives meanwhile.
class UpDownEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)
public:
    explicit UpDownEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setRange(int minimum, int maximum);
    bool restrictedToRange() const { return restricted_; }
    void setRestrictedToRange(bool on);
    int position() const { return position_; }
    void setPosition(int position); // clamped; writes the edit's text
    int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }

    void stepUp();
    void stepDown();

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    bool acceptable(const QString& text, int* value = nullptr) const;

    QLineEdit* edit_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    bool restricted_ = false;
};

} // namespace kovrel::ui
