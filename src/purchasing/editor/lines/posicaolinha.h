#pragma once

namespace kovrel::db {
class Table;
}

// Puts the line table on its row number `Linha` (1-based; clamped to the
// rows there are). Walks over the rows and returns by number, as the
// table's bookmarks move when rows are deleted.
void IrParaLinha(kovrel::db::Table& Tabela, int Linha);
