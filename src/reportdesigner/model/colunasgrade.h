#pragma once

#include <QString>

namespace kovrel::db {
class Field;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// The result grid's columns as the designer and the builder find them:
// by field name, ignoring case, and with the field each one shows.

// The first (or last) grid column whose field name is Nome; -1 when none.
int PrimeiraColunaDaGrade(const kovrel::ui::TDBGrid3D* Grade, const QString& Nome);
int UltimaColunaDaGrade(const kovrel::ui::TDBGrid3D* Grade, const QString& Nome);

// The field of a grid column in the grid's dataset; null outside the grid
// or when the dataset lacks it.
const kovrel::db::Field* CampoDaColuna(const kovrel::ui::TDBGrid3D* Grade, int Coluna);
QString NomeDaColuna(const kovrel::ui::TDBGrid3D* Grade, int Coluna);

// A numeric column of the designer (Smallint, Integer, Float, Bytes,
// AutoInc); a column without its field is not one.
bool ColunaNumericaDaGrade(const kovrel::ui::TDBGrid3D* Grade, int Coluna);
