#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace kovrel::ui {

// The date edit: dd/mm/yyyy with a four-digit year, a drop-down calendar,
// and an empty state. "00/00/0000" (what an empty edit shows) and
// "  /  /    " (every digit erased) both read as empty. Any other text must
// be a real date, else reading it raises EConvertError.
class TDateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    static constexpr const char* emptyText = "00/00/0000";

    explicit TDateEdit(QWidget* parent = nullptr);

    // The text as shown.
    QString text() const;
    void setText(const QString& text);
    // The text with both empty forms as "00/00/0000".
    QString dateText() const;

    bool isEmpty() const;
    // A text that is no date is refused: its message ("'31/02/2027' não é
    // uma data válida.") in a plain box and the focus back here. True when
    // the edit holds a date or none. For a command about to use the date.
    bool checkDate();
    // A text that holds no date: empty, "00/00/0000" or "  /  /    ".
    static bool isEmptyText(const QString& text);
    // The date; a null QDate when empty. Raises EConvertError
    // ("'31/02/2020' não é uma data válida") on any other text.
    QDate date() const;
    // A null date empties the edit.
    void setDate(const QDate& date);
    void clear();

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* dropDownButton() const { return button_; }
    // The drop-down calendar (made on first use); picking a day sets the date.
    QCalendarWidget* calendar();
    void showCalendar();

    // Strict dd/mm/yyyy parsing shared with other date inputs: a null date
    // for the empty forms; raises EConvertError otherwise.
    static QDate parse(const QString& text);

signals:
    // Every change of the text, by the user or the program.
    void changed();
    // The user ended a date: typed its last digit, left the edit after
    // changing it, or picked a day in the calendar. The time to judge what
    // was typed (a text still partly the mask's is not judged while it is
    // being typed); never for the program's changes.
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    QPointer<QWidget> popup_;
    QCalendarWidget* calendar_ = nullptr;
    // Typed since the date was last entered.
    bool typed_ = false;
};

} // namespace kovrel::ui
