#pragma once

#include "report/document/displaylist.h"

#include <QString>

namespace kovrel::db {
class Field;
}

// The width a report column starts with: the wider of its title in the
// title font and a sample of its data in the data font, in report pixels
// (96 dpi, whatever the screen). The sample is "m" DataSize + 1 times for
// the numeric types, "8" ten times for a date, the layout a date-time
// shows with "8" for every digit ("88/88/8888"), and "m" Size + 1 times
// for any other field.
QString AmostraColuna(const kovrel::db::Field& Campo);

// The display mask of the designer's number format: thousands separator or
// not, and that many decimals ("#,##0.000").
QString MascaraNumerica(bool Milhar, int Casas);

// A column with a number format measures its sample's digits, every one
// an "8", through the mask as well ("88.888,000"), and takes the wider.
int LarguraColuna(const kovrel::db::Field& Campo, const QString& Titulo,
                  const kovrel::report::FontSpec& FonteTitulo,
                  const kovrel::report::FontSpec& FonteDados, const QString& Mascara = {});
