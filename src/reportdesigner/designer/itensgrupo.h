#pragma once

#include <QStringList>

// The items of a group-column combo: one per sort column of the query
// assistant, shown by the title of the computed column whose expression
// is exactly that column's text (the last such one), else by the text.
QStringList ItensDeGrupo();
