#pragma once

#include <QByteArray>
#include <QWidget>

class QTextEdit;
class QToolBar;
class QAction;
class QFontComboBox;
class QComboBox;

namespace kovrel::ui {

// The rich-text editor: a text area with a tool bar (font, size, bold,
// italic, underline, strike-out, colour, alignment). Content goes in and
// out as RTF.
class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    // Loads RTF; bytes that are not RTF are loaded as plain text.
    void loadRtf(const QByteArray& content);
    QByteArray rtf() const;
    QString plainText() const;
    void clear();

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QTextEdit* editor() const { return edit_; }
    QToolBar* toolBar() const { return bar_; }
    QAction* action(const QString& name) const; // "bold", "italic", ...

signals:
    void changed();

private:
    void updateToolBar();

    QTextEdit* edit_ = nullptr;
    QToolBar* bar_ = nullptr;
    QFontComboBox* fontBox_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
};

} // namespace kovrel::ui
