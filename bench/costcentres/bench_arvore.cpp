// Loading a cost-centre tree of 5,000 and of 50,000 centres, whole (the
// accounts tree in the accounting format, as the pickers load it): the
// load must run a bounded number of statements, not one per centre, and
// grow linearly. Prints the statements of each load and the ratio of the
// two median times (goal: 10x the centres in at most 12x the time). Run it
// with --benchmark_repetitions=5.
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
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace kovrel;

namespace {

// Company 1's accounts tree: the root and `centros` centres, ten children
// to a centre, level by level.
std::unique_ptr<db::Connection> arvore(int centros) {
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    c->executeScript(QStringLiteral(
        "insert into T1005_PARAMETRIZACAO_CONTABIL values (1, '##.##.###.####.####.####');"
        "insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, ANALITICA) "
        "values (1, 0, 'Centro Custos Contas', 'CCContas', 0, 'N');"));
    db::Query centro(c.get());
    centro.setDialect(db::SqlDialect::Sqlite);
    centro.setSql(QStringLiteral("insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, "
                                 "CODUSADO, NIVEL) values (1, :c, :d, :u, :n)"));
    db::Query ligacao(c.get());
    ligacao.setDialect(db::SqlDialect::Sqlite);
    ligacao.setSql(QStringLiteral("insert into FILHOCCCONTAS values (1, :p, :c, :a, :g)"));
    std::vector<QString> codigos{QStringLiteral("0")};
    std::vector<int> niveis{0};
    for (int i = 1; i <= centros; ++i) {
        const int pai = (i - 1) / 10;
        const int numero = (i - 1) % 10 + 1;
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

int statements = 0;
int conta(unsigned, void*, void*, void*) {
    ++statements;
    return 0;
}

void BM_CarregaArvore(benchmark::State& state) {
    const int centros = int(state.range(0));
    auto c = arvore(centros);
    CriaModulosDados(c.get());
    TEmpresa empresa{};
    empresa.CodEmpresa = 1;
    EmpresaLogada = &empresa;
    sqlite3_trace_v2(c->sqlite(), SQLITE_TRACE_STMT, conta, nullptr);
    int nodos = 0;
    double consulta = 0;
    for (auto _ : state) {
        statements = 0;
        const auto inicio = std::chrono::steady_clock::now();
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
        const auto lidas = std::chrono::steady_clock::now();
        cc.CarregaArvore(raiz, linhas);
        const auto fim = std::chrono::steady_clock::now();
        consulta = std::chrono::duration<double, std::milli>(lidas - inicio).count();
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
        nodos = 0;
        for (QTreeWidgetItemIterator it(cc.Arvore()); *it; ++it)
            ++nodos;
    }
    sqlite3_trace_v2(c->sqlite(), 0, nullptr, nullptr);
    EmpresaLogada = nullptr;
    LiberaModulosDados();
    state.counters["nodos"] = nodos;
    state.counters["instrucoes"] = statements;
    state.counters["consulta_ms"] = consulta;
}

BENCHMARK(BM_CarregaArvore)
    ->ArgName("centros")
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> args = kovrel::bench::interleaved(argc, argv);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    kovrel::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto nome = [](int centros) {
        return "BM_CarregaArvore/centros:" + std::to_string(centros) +
               "/iterations:1/repeats:5/manual_time";
    };
    const double pequena = reporter.time(nome(5000));
    const double grande = reporter.time(nome(50000));
    if (pequena <= 0 || grande <= 0)
        return 0;
    const double consultaPequena = reporter.counter(nome(5000), "consulta_ms");
    const double consultaGrande = reporter.counter(nome(50000), "consulta_ms");
    std::printf("\nmedians: 5,000 centres %.1f ms (%.0f nodes, %.0f statements), 50,000 centres "
                "%.1f ms (%.0f nodes, %.0f statements); 10x the centres in %.2fx the time "
                "(goal: at most 12x)\n",
                pequena, reporter.counter(nome(5000), "nodos"),
                reporter.counter(nome(5000), "instrucoes"), grande,
                reporter.counter(nome(50000), "nodos"), reporter.counter(nome(50000), "instrucoes"),
                grande / pequena);
    std::printf("of which the rows statement %.1f ms and %.1f ms (%.2fx), the tree %.1f ms and "
                "%.1f ms (%.2fx)\n",
                consultaPequena, consultaGrande, consultaGrande / consultaPequena,
                pequena - consultaPequena, grande - consultaGrande,
                (grande - consultaGrande) / (pequena - consultaPequena));
    return 0;
}
