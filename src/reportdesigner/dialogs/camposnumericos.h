#pragma once

#include <QStringList>

namespace kovrel::ui {
class CheckListBox;
class TDBGrid3D;
} // namespace kovrel::ui

// Fills a check list with the grid's numeric columns, in grid order, from
// a pair of lists (field names and "1"/"0" flags). A column found in the
// names (ignoring case, first match) takes its flag; a new one is appended
// to both lists with Padrao. Names the grid no longer shows stay in the
// lists, unlisted.
void MostraCamposNumericos(kovrel::ui::CheckListBox& Lista, const kovrel::ui::TDBGrid3D* Grade,
                           QStringList& Campos, QStringList& Marcas, const QString& Padrao);
