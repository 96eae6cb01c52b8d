#pragma once

// The result the query assistant shows: 100,000 invoices in a SQLite
// file, as the window's query reads them.
#include "db/connection.h"

#include <QString>

namespace kovrel::bench {

constexpr int kResultRows = 100000;

// The file (built once per run) and a connection of the module on it.
const QString& resultFile();
db::Connection& resultConnection();
// The statement the window runs over it.
inline const char* resultSql() {
    return "select NUMNOTA, CLIENTE, DATA, VALOR from NOTAS order by NUMNOTA";
}

// Heap bytes in use, to measure what showing a result costs.
double heapBytes();

// One copy of the result into an ASCII table with the window's grid on
// it or without, counted by callgrind (--once=exporta-grade|exporta);
// 0 when the copy left the current row in place.
int exportOnce(bool withGrid);

// The program run with --exporta-fuso=FILE: one read and copy of FILE's
// result, printing its wall and CPU seconds; false for any other command
// line.
bool exportaFuso(int argc, char** argv, int* status);

} // namespace kovrel::bench
