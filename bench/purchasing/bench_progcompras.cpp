// The purchase requirements list with 20,000 rows, against its raw
// statement in the same run:
// - the list as the screen runs it (a sort radio: the statement built,
//   run and shown in the screen's grid, painted);
// - the dataset layer alone: the same statement opened by a query;
// - the anchor: the adapter's SQLite text of the statement prepared,
//   bound and stepped through with SQLite's own calls, every column read.
// Goal: the list at most 1.2x its raw statement.
#include "../support/medians.h"
#include "ambiente.h"

#include "datamodules/dmDados.h"
#include "db/oracle/adapter.h"
#include "db/query.h"
#include "purchasing/requirements/sqlprogcompras.h"
#include "purchasing/requirements/uProgCompras.h"
#include "ui/dbgrid.h"
#include "ui/form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

using namespace kovrel;

// The statement the screen runs with its default choices (no date
// filter, sorted by code) and its limits.
QString instrucao() {
    return progcompras::SQLProgramacaoCompras(progcompras::Filtro{});
}

void BM_ListaTela(benchmark::State& state) {
    bench::ambiente().programacoes(int(state.range(0)));
    auto* tela = new TfProgCompras;
    tela->ckUsarFiltroData->setChecked(false);
    tela->resize(1200, 700);
    tela->show();
    QCoreApplication::processEvents();
    double cpu = 0;
    for (auto _ : state)
        bench::timePart(state, cpu, [&] {
            tela->rbCodigoClick();
            QCoreApplication::processEvents();
        });
    if (tela->dbgProgCompras->rowCount() != state.range(0))
        state.SkipWithError("the list does not show every row");
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["cpu_ms"] = cpu;
}

void limites(db::Query& q) {
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(QDate(1899, 1, 1).startOfDay());
    q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(QDate(2099, 12, 30).startOfDay());
}

void BM_ListaConsulta(benchmark::State& state) {
    bench::ambiente().programacoes(int(state.range(0)));
    db::Query q(dmDados->Conexao());
    double cpu = 0;
    int linhas = 0;
    for (auto _ : state)
        bench::timePart(state, cpu, [&] {
            q.close();
            q.setSql(instrucao());
            limites(q);
            q.open();
            linhas = q.recordCount();
        });
    if (linhas != state.range(0))
        state.SkipWithError("the query does not read every row");
    state.counters["cpu_ms"] = cpu;
}

// Every column of every row as SQLite gives it.
int passaInstrucao(sqlite3* banco, const QByteArray& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(banco, sql.constData(), int(sql.size()), &stmt, nullptr);
    const auto liga = [&](const char* nome, const QByteArray& texto) {
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, nome), texto.constData(),
                          int(texto.size()), SQLITE_TRANSIENT);
    };
    sqlite3_bind_int64(stmt, sqlite3_bind_parameter_index(stmt, ":XCODEMPRESA"), 1);
    liga(":XLIMINF", "1899-01-01 00:00:00");
    liga(":XLIMSUP", "2099-12-30 00:00:00");
    const int colunas = sqlite3_column_count(stmt);
    int linhas = 0;
    qint64 soma = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                soma += qint64(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                soma += sqlite3_column_bytes(stmt, c) + *sqlite3_column_text(stmt, c);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(soma);
    return linhas;
}

void BM_ListaInstrucao(benchmark::State& state) {
    bench::ambiente().programacoes(int(state.range(0)));
    sqlite3* banco = dmDados->Conexao()->sqlite();
    const db::oracle::Translation t = db::oracle::translate(instrucao());
    const QByteArray sql = db::oracle::withoutNeedlessNulls(t, banco).toUtf8();
    double cpu = 0;
    int linhas = 0;
    for (auto _ : state)
        bench::timePart(state, cpu, [&] { linhas = passaInstrucao(banco, sql); });
    if (linhas != state.range(0))
        state.SkipWithError("the statement does not read every row");
    state.counters["cpu_ms"] = cpu;
}

constexpr int kRepeticoes = 15;

BENCHMARK(BM_ListaTela)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({20000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_ListaConsulta)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({20000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_ListaInstrucao)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({20000})})
    ->Apply(bench::manualMedians<kRepeticoes>);

} // namespace

// What callgrind counts (bench/purchasing/instructions.sh): one run of the
// list on the screen, or of its raw statement, after one to warm the
// caches.
extern "C" __attribute__((noinline)) void kovrelMeasuredList(TfProgCompras* tela) {
    tela->rbCodigoClick();
    QCoreApplication::processEvents();
}

extern "C" __attribute__((noinline)) int kovrelMeasuredStatement(sqlite3* banco,
                                                                 const QByteArray* sql) {
    return passaInstrucao(banco, *sql);
}

namespace kovrel::bench {

int listaOnce(const char* form) {
    const bool tela = std::strcmp(form, "lista") == 0;
    if (!tela && std::strcmp(form, "instrucao") != 0) {
        std::fprintf(stderr, "unknown form %s\n", form);
        return 2;
    }
    ambiente().programacoes(20000);
    if (tela) {
        auto* t = new TfProgCompras;
        t->ckUsarFiltroData->setChecked(false);
        t->resize(1200, 700);
        t->show(); // runs the list once
        QCoreApplication::processEvents();
        kovrelMeasuredList(t);
        const bool todas = t->dbgProgCompras->rowCount() == 20000;
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return todas ? 0 : 1;
    }
    sqlite3* banco = dmDados->Conexao()->sqlite();
    const QByteArray sql =
        db::oracle::withoutNeedlessNulls(db::oracle::translate(instrucao()), banco).toUtf8();
    passaInstrucao(banco, sql);
    return kovrelMeasuredStatement(banco, &sql) == 20000 ? 0 : 1;
}

} // namespace kovrel::bench
