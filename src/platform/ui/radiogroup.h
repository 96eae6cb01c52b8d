#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace kovrel::ui {

// A radio group: a captioned box of items chosen by index (-1: none).
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY changed USER true)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& caption, QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(buttons_.size()); }
    QString itemText(int index) const;
    void setItemText(int index, const QString& text);

    int itemIndex() const { return index_; }
    // Out-of-range indexes select nothing.
    void setItemIndex(int index);

    int columns() const { return columns_; }
    void setColumns(int columns);

    QRadioButton* button(int index) const;

signals:
    // The selected item changed (by the user or the program).
    void changed(int itemIndex);

private:
    void relayout();

    QList<QRadioButton*> buttons_;
    QButtonGroup* group_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int index_ = -1;
    int columns_ = 1;
};

} // namespace kovrel::ui
