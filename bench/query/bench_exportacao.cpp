// Copying a large query result into each local-table format (the result
// window's "Gerar Arquivo em Disco"): rows per second.
#include "../support/medians.h"
#include "db/dataset.h"
#include "query/exports/batchmove.h"
#include "query/exports/localtable.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kovrel::db::FieldType;
using kovrel::localdb::TableType;

// Used both to build the rows and to turn iterations into the rows-per-second counter.
constexpr int kLinhas = 100000;

// Invoices as the assistant lists them: number, customer, date, value.
kovrel::db::MemoryDataset& consulta() {
    // Built once on the first call, before any timed loop, kept open and never freed, and shared
    // by all three formats so each copies the same rows.
    static kovrel::db::MemoryDataset* ds = [] {
        QList<QVariantList> linhas;
        linhas.reserve(kLinhas);
        const QDateTime inicio(QDate(2013, 1, 1), QTime(0, 0));
        // The client text repeats every 997 rows and the dates cycle through 3650 days from the
        // start, so the strings and dates vary without being unique.
        for (int i = 0; i < kLinhas; ++i)
            linhas.append({qlonglong(100000 + i),
                           QStringLiteral("Cliente número %1 da praça de São Paulo").arg(i % 997),
                           inicio.addDays(i % 3650), (i % 100000) * 1.37});
        auto* d = new kovrel::db::MemoryDataset({{"NUMNOTA", FieldType::Integer, 0},
                                                 {"CLIENTE", FieldType::String, 60},
                                                 {"DATA", FieldType::DateTime, 0},
                                                 {"VALOR", FieldType::Float, 0}},
                                                std::move(linhas));
        d->open();
        return d;
    }();
    return *ds;
}

void BM_Exporta(benchmark::State& state, TableType tipo) {
    kovrel::db::Dataset& origem = consulta();
    QTemporaryDir pasta;
    kovrel::localdb::LocalTable tabela;
    tabela.setTableType(tipo);
    tabela.setTableName(pasta.filePath(QStringLiteral("vendas")));
    tabela.fieldDefs() = {{"NUMNOTA", FieldType::Integer, 0},
                          {"CLIENTE", FieldType::String, 61},
                          {"DATA", FieldType::DateTime, 0},
                          {"VALOR", FieldType::Float, 0}};
    // Each iteration creates the table again so every copy writes into an empty file, and closes
    // it so the file is finished before the next one.
    for (auto _ : state) {
        tabela.createTable();
        kovrel::localdb::batchCopy(origem, tabela);
        tabela.close();
    }
    // A rate counter: rows copied over all iterations divided by the run's time gives rows per
    // second.
    state.counters["linhas/s"] = benchmark::Counter(double(kLinhas) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// Each capture passes one table type, so the three formats run as separate benchmarks over the
// same source.
BENCHMARK_CAPTURE(BM_Exporta, dBASE, TableType::DBase)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK_CAPTURE(BM_Exporta, Paradox, TableType::Paradox)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK_CAPTURE(BM_Exporta, ASCII, TableType::Ascii)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);

} // namespace
