// Reading dates with TZ unset, as a desktop session usually runs, against
// the same with TZ naming the machine's zone: the 100,000-row result (a
// date per row) read and copied into an ASCII table, each run in a program
// of its own started with that environment, the repetitions of the two
// interleaved. Goal: TZ unset at most 1.1x TZ set.
#include "../support/medians.h"
#include "resultado.h"

#include "db/query.h"
#include "query/exports/batchmove.h"
#include "query/exports/localtable.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

using namespace kovrel;

constexpr char kFlag[] = "--exporta-fuso=";

// One run in a program of its own; false when it failed.
bool exportaEmOutroPrograma(bool comTZ, double* wall, double* cpu) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TZ"));
    if (comTZ)
        env.insert(QStringLiteral("TZ"), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kFlag) + bench::resultFile()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    return std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf", wall, cpu) == 2;
}

void BM_ExportaFuso(benchmark::State& state) {
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        if (!exportaEmOutroPrograma(state.range(0) != 0, &wall, &cpu)) {
            state.SkipWithError("the export program failed");
            return;
        }
        state.SetIterationTime(wall);
    }
    state.counters["cpu_ms"] = cpu * 1000;
}

BENCHMARK(BM_ExportaFuso)
    ->ArgName("tz")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->Apply(bench::onceOnly);

} // namespace

namespace kovrel::bench {

bool exportaFuso(int argc, char** argv, int* status) {
    if (argc != 2 || std::strncmp(argv[1], kFlag, sizeof kFlag - 1) != 0)
        return false;
    db::Connection c(QString::fromLocal8Bit(argv[1] + sizeof kFlag - 1));
    QTemporaryDir dir;
    localdb::LocalTable table;
    table.setTableType(localdb::TableType::Ascii);
    table.setTableName(dir.filePath(QStringLiteral("notas")));
    table.fieldDefs() = {{"NUMNOTA", db::FieldType::Integer, 0},
                         {"CLIENTE", db::FieldType::String, 61},
                         {"DATA", db::FieldType::DateTime, 0},
                         {"VALOR", db::FieldType::Float, 0}};
    Stopwatch relogio;
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QString::fromLatin1(resultSql()));
    q.open();
    table.createTable();
    const int rows = localdb::batchCopy(q, table);
    table.close();
    std::printf("%.6f %.6f\n", relogio.wall(), relogio.cpu());
    *status = rows == kResultRows ? 0 : 1;
    return true;
}

} // namespace kovrel::bench
