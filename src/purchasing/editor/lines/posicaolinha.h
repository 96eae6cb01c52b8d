#pragma once

#include <functional>

namespace kovrel::db {
class Table;
}

// Puts the line table on its row number `Linha` (1-based; clamped to the
// rows there are). Goes by number, as the table's bookmarks move when rows
// are deleted.
void IrParaLinha(kovrel::db::Table& Tabela, int Linha);

// Runs `Percurso`, which may walk the lines, and puts the table back on
// the row number it was on; an attached grid follows once, at the end,
// not every row of the walk.
void NaMesmaLinha(kovrel::db::Table& Tabela, const std::function<void()>& Percurso);
