#pragma once

#include "reportdesigner/builder/manipuladores.h"

#include <vector>

// The print-time aggregates of one level, per position (position p is the
// result grid's column p - 1): the count, minimum, maximum or sub-total
// sum in Valores, the sum MÉDIA divides in Somas, and whether the level
// was just reset (its first record sets MÍNIMO and MÁXIMO).
struct TAcumuladores {
    std::vector<double> Valores;
    std::vector<double> Somas;
    bool Zerado = false;
    void Zera();
};

extern TAcumuladores AcumuladoresTotalGeral;
extern TAcumuladores AcumuladoresSubTotal;
extern TAcumuladores AcumuladoresSubSubTotal;

// The resets: the grand total at every build, level 1 before each of its
// group headers prints, level 2 before each of its own.
void ZeraTotal();
void ZeraSubTotal();
void ZeraSubSubTotal();

// What the build knows of each grid column for the handlers: whether it
// is a money column (a float column whose dictionary type is "moeda"),
// looked up once per build. Indexed by grid column.
extern std::vector<bool> ColunasMoeda;

// Runs an aggregate handler on the report's current record.
void ExecutaManipulador(const TManipuladorAgregado& Manipulador);
