#pragma once

#include <QString>
#include <QTime>

namespace kovrel::db {
class Table;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// The purchase-order editor's line table (TabelaTemporariaOC): the order's
// lines while they are edited, 26 fields, primary index
// CODOC;CODFAMILIA;CODIGO and four case-insensitive indexes, each named
// after its field. It lives in the program's private local database, so
// two programs running at once never share it.

// "OC" + user code + the time as hhmmss: user 12 at 09:05:07 gives
// OC12090507.
QString NomeTabelaTemporariaOC(int CodUsuario, const QTime& Hora);

// The line observation's limit (field OBS).
constexpr int TamanhoObsItemOC = 500;

// Names the table after the logged user and the current local time, makes
// it (replacing a table of that name), shows it in Grade and binds the
// grid's 15 columns. The table is left closed.
void CriaTabelaTemporaria(kovrel::db::Table& Tabela, kovrel::ui::TDBGrid3D& Grade);
// Opens the table and deletes every row, first to last, with the grid's
// updates suspended.
void LimpaTabelaTemp(kovrel::db::Table& Tabela);
// Closes the table and drops it (the editor's close). A failure of the
// drop propagates.
void ApagaTabelaTemporaria(kovrel::db::Table& Tabela);
