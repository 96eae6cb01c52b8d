// Loading a cost-centre tree of 5,000 and of 50,000 centres, whole (the
// accounts tree in the accounting format, as the pickers load it): the
// load must run a bounded number of statements, not one per centre, and
// grow linearly. Prints the statements of each load and the ratio of the
// two median times (goal: 10x the centres in at most 12x the time), in
// CPU time of the loading thread and in wall time; the repetitions of the
// two sizes are interleaved.
#include "../support/medians.h"

#include "costcentres/tree/sqlarvore.h"
#include "costcentres/tree/uCentroCustos.h"
#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "host/hosttext.h"
#include "services/uFENK.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace kovrel;

namespace {

// Company 1's accounts tree: the root and `centros` centres, ten children
// to a centre, level by level.
std::unique_ptr<db::Connection> arvore(int centros) {
    // The tree is built in an in-memory database inside one transaction, committed at the end, so
    // the thousands of inserts are not each committed on their own.
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    // This inserts the accounting format row and the root centre, code 0 at level 0. Every
    // top-level centre below is linked to this code 0 as its parent.
    c->executeScript(QStringLiteral(
        "insert into T1005_PARAMETRIZACAO_CONTABIL values (1, '##.##.###.####.####.####');"
        "insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, ANALITICA) "
        "values (1, 0, 'Centro Custos Contas', 'CCContas', 0, 'N');"));
    // Each insert is set up once and rebound for every centre, so building 50,000 centres reuses
    // two statements.
    db::Query centro(c.get());
    centro.setDialect(db::SqlDialect::Sqlite);
    centro.setSql(QStringLiteral("insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, "
                                 "CODUSADO, NIVEL) values (1, :c, :d, :u, :n)"));
    db::Query ligacao(c.get());
    ligacao.setDialect(db::SqlDialect::Sqlite);
    ligacao.setSql(QStringLiteral("insert into FILHOCCCONTAS values (1, :p, :c, :a, :g)"));
    // Both vectors are indexed by centre number, with the root at 0. Since pai = (i - 1) / 10 is
    // always below i, the parent's code and level are already stored when a child reads them.
    std::vector<QString> codigos{QStringLiteral("0")};
    std::vector<int> niveis{0};
    for (int i = 1; i <= centros; ++i) {
        // Centres 1 to 10 hang from the root, 11 to 20 from centre 1, 21 to 30 from centre 2, and
        // so on. For example, i = 23 gives pai 2 and numero 3.
        const int pai = (i - 1) / 10;
        const int numero = (i - 1) % 10 + 1;
        // Children of the root take just their number, and deeper centres append ".numero" to the
        // parent's code. Worked example: i = 111 gives pai 11, whose code is "1.1", so this centre
        // gets "1.1.1" at level 3.
        const QString codigo =
            pai == 0 ? QString::number(numero) : codigos[pai] + u'.' + QString::number(numero);
        codigos.push_back(codigo);
        niveis.push_back(niveis[pai] + 1);
        centro.paramByName(QStringLiteral("c")).setAsInteger(i);
        centro.paramByName(QStringLiteral("d")).setAsString(QStringLiteral("Centro %1").arg(i));
        centro.paramByName(QStringLiteral("u")).setAsString(QStringLiteral("U%1").arg(i));
        centro.paramByName(QStringLiteral("n")).setAsInteger(niveis.back());
        centro.execSQL();
        ligacao.paramByName(QStringLiteral("p")).setAsInteger(pai);
        ligacao.paramByName(QStringLiteral("c")).setAsInteger(i);
        ligacao.paramByName(QStringLiteral("a")).setAsString(codigo);
        ligacao.paramByName(QStringLiteral("g")).setAsInteger(numero);
        ligacao.execSQL();
    }
    c->commit();
    return c;
}

// This global counts the statements reported by the trace callback, which is registered with no
// context pointer. It is reset at the start of each iteration, so after the loop it holds the
// count for the last load only.
int statements = 0;
// This has the callback shape sqlite3_trace_v2 expects. With SQLITE_TRACE_STMT it runs as each
// statement starts, so every statement run during a load adds one.
int conta(unsigned, void*, void*, void*) {
    ++statements;
    return 0;
}

void BM_CarregaArvore(benchmark::State& state) {
    const int centros = int(state.range(0));
    auto c = arvore(centros);
    // The data modules and the logged company are set up before the loop and undone after it, so
    // neither step is inside the timing.
    CriaModulosDados(c.get());
    TEmpresa empresa{};
    empresa.CodEmpresa = 1;
    EmpresaLogada = &empresa;
    // The trace is installed only after the tree has been built, so the tens of thousands of
    // inserts are not counted, only the statements the load itself runs.
    sqlite3_trace_v2(c->sqlite(), SQLITE_TRACE_STMT, conta, nullptr);
    int nodos = 0;
    double consultaWall = 0, consultaCpu = 0, cpu = 0;
    for (auto _ : state) {
        statements = 0;
        // The stopwatch is read twice. The first reading comes after both queries are open, giving
        // the statement share. The second comes after CarregaArvore, giving the whole load. main
        // derives the tree share as the difference between the two.
        const kovrel::bench::Stopwatch relogio;
        TCentroCustos cc(nullptr, QStringLiteral("CONTAS"));
        db::Query raiz, linhas;
        raiz.setDatabaseName(QStringLiteral("vedezu"));
        raiz.setSql(MontaSQLContas());
        raiz.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        raiz.open();
        linhas.setDatabaseName(QStringLiteral("vedezu"));
        linhas.setSql(MontaSQLFilhosContas());
        linhas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        linhas.open();
        consultaWall = relogio.wall();
        consultaCpu = relogio.cpu();
        cc.CarregaArvore(raiz, linhas);
        cpu = relogio.cpu();
        // Because the benchmark uses manual time, the reported time for the iteration is this wall
        // time. The node walk below comes after it and is not timed.
        state.SetIterationTime(relogio.wall());
        nodos = 0;
        for (QTreeWidgetItemIterator it(cc.Arvore()); *it; ++it)
            ++nodos;
    }
    // The trace is removed and EmpresaLogada is cleared before the modules are released, so the
    // global does not keep pointing at the local empresa once this function returns.
    sqlite3_trace_v2(c->sqlite(), 0, nullptr, nullptr);
    EmpresaLogada = nullptr;
    LiberaModulosDados();
    state.counters["nodos"] = nodos;
    state.counters["instrucoes"] = statements;
    state.counters["consulta_ms"] = consultaWall * 1000;
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["consulta_cpu_ms"] = consultaCpu * 1000;
}

// Enough for steady medians on a machine shared with other work.
constexpr int kRepeticoes = 15;

// Each of the 15 repetitions is a single load. This gives 15 single-load samples per size, and the
// medians are taken over them.
BENCHMARK(BM_CarregaArvore)
    ->ArgName("centros")
    ->ArgsProduct({kovrel::bench::sizes({5000, 50000})})
    ->Iterations(1)
    ->Repetitions(kRepeticoes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets QApplication start without a display, unless the caller has
    // already chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The count is passed by address because Initialize removes the flags it consumes from the
    // argument list.
    std::vector<char*> args = kovrel::bench::interleaved(argc, argv);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    kovrel::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto nome = [](int centros) {
        // These names must match the run names Google Benchmark builds from ArgName, for example
        // "BM_CarregaArvore/centros:5000".
        return "BM_CarregaArvore/centros:" + std::to_string(centros);
    };
    const std::string pequena = nome(5000), grande = nome(50000);
    // If either size has no positive median, for instance because a filter skipped it, the summary
    // is not printed.
    if (reporter.time(pequena) <= 0 || reporter.time(grande) <= 0)
        return reporter.exitCode();
    std::printf("\nmedians of %d runs: 5,000 centres %.0f nodes, %.0f statements; 50,000 centres "
                "%.0f nodes, %.0f statements\n",
                kRepeticoes, reporter.counter(pequena, "nodos"),
                reporter.counter(pequena, "instrucoes"), reporter.counter(grande, "nodos"),
                reporter.counter(grande, "instrucoes"));
    // One line per measure: the whole load, then its two parts.
    const auto linha = [](const char* oque, double p, double g) {
        // The last column is the large time over the small one. For example, 40 ms and 440 ms
        // print 11.00x, which is within the 12x goal.
        std::printf("%-32s %8.1f ms %8.1f ms  %6.2fx\n", oque, p, g, g / p);
    };
    std::printf("%-32s %11s %11s  %7s\n", "", "5,000", "50,000", "ratio");
    const double cpuP = reporter.counter(pequena, "cpu_ms");
    const double cpuG = reporter.counter(grande, "cpu_ms");
    const double consultaCpuP = reporter.counter(pequena, "consulta_cpu_ms");
    const double consultaCpuG = reporter.counter(grande, "consulta_cpu_ms");
    linha("load, CPU time (goal: <= 12x)", cpuP, cpuG);
    linha("  rows statement, CPU time", consultaCpuP, consultaCpuG);
    // The tree share is the median of the whole load minus the median of the statement share. This
    // is a difference of medians, not the median of per-run differences.
    linha("  tree, CPU time", cpuP - consultaCpuP, cpuG - consultaCpuG);
    const double wallP = reporter.time(pequena), wallG = reporter.time(grande);
    const double consultaP = reporter.counter(pequena, "consulta_ms");
    const double consultaG = reporter.counter(grande, "consulta_ms");
    linha("load, wall time (goal: <= 12x)", wallP, wallG);
    linha("  rows statement, wall time", consultaP, consultaG);
    linha("  tree, wall time", wallP - consultaP, wallG - consultaG);
    return reporter.exitCode();
}
