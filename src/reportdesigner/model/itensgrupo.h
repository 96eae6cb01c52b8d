#pragma once

#include <QStringList>

namespace kovrel::ui {
class TDBGrid3D;
}

// The items of a group-column combo: one per sort column of the query
// assistant, shown by the title of the computed column whose expression
// is exactly that column's text (the last such one), else by the text.
QStringList ItensDeGrupo();

// The header text a group column starts with: the title of the first grid
// column whose field name is the item, ignoring case; an item that names
// no grid column, such as a computed column shown by its title, is its own
// title.
QString TituloDoGrupo(const kovrel::ui::TDBGrid3D* Grade, const QString& Item);
