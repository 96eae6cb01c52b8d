#pragma once

#include <QString>

namespace kovrel::ui {

class TDBGrid3D;

// The grids' own layout persistence: one INI file named after the host
// program, in its folder ("kovrel-host.ini"), one section per grid named
// after its form class and the grid ("TfProgCompras.dbgProgCompras"). A
// section keeps the columns in their order with field, title, width,
// alignment, colours, fonts and read-only flag.
QString gridLayoutFile();
// Tests and tools point the file elsewhere; empty restores the default.
void setGridLayoutFile(const QString& path);

// Writes the grid's columns into its section (the file is rewritten
// whole through a temporary file).
void saveGridLayout(const TDBGrid3D& grid, const QString& section);
// Rebuilds the grid's columns from its section; false (the grid
// unchanged) when the file has no such section or no column in it.
bool restoreGridLayout(TDBGrid3D& grid, const QString& section);

} // namespace kovrel::ui
