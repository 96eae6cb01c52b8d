#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace kovrel::ui {

// One column of a data grid, bound to a field by name. Unset optional
// properties take the grid's defaults (numeric fields are right-aligned).
struct GridColumn {
    QString fieldName;
    QString title; // empty: the field's display label
    int width = 64;
    // No width was given (by the form or a stored layout): the grid sizes
    // the column to its title and values, and a stored layout leaves the
    // width out. A width set through TDBGrid3D::setColumn or by the user's
    // drag counts as given.
    bool autoWidth = false;
    std::optional<Qt::Alignment> alignment;
    QColor color; // cell background; invalid: the grid's
    std::optional<QFont> font;
    QColor fontColor; // invalid: the grid's text colour
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    QColor titleColor;
    std::optional<QFont> titleFont;
    QColor titleFontColor;
    bool readOnly = false;
    // How the cells show numbers and dates (a FormatFloat or FormatDateTime
    // mask, "#,##0.00"); empty: the field's own display format. Only what
    // is shown is rounded, never the value.
    QString displayFormat;
    // A number typed into a cell is rounded to this many decimals as it is
    // entered (as its text shows it, halves away from zero), so the value
    // kept is the one shown; -1 keeps what was typed.
    int decimals = -1;
    // An ellipsis button on the current cell (editable grids only); a
    // click or Ctrl+Enter raises the grid's editButtonClick.
    bool ellipsisButton = false;

    GridColumn() = default;
    // Without a width the column sizes itself (autoWidth).
    explicit GridColumn(QString field, QString caption = {},
                        std::optional<int> columnWidth = std::nullopt)
        : fieldName(std::move(field)), title(std::move(caption)), width(columnWidth.value_or(64)),
          autoWidth(!columnWidth) {}
};

} // namespace kovrel::ui
