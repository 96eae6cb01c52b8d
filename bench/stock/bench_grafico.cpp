// The movement chart of an item with 24 movements in a year (two a month,
// in two companies): the twelve calls of the chart's routine for that
// year, as the chart makes them, for one company and for all, once in a
// database where no other item moves (outros:0) and once where another
// item of the same family has 100,000 movements in the same year
// (outros:1). Goal: the small item's chart within 1.2x whatever other
// items hold.
#include "../support/medians.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "erpdb/database.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using namespace kovrel;

constexpr int kOutros = 100000;

std::unique_ptr<db::Connection> criaBanco(bool comOutros) {
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    c->executeScript(QStringLiteral(
        "insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (1, 'Um'), (2, 'Dois');"
        "insert into USUARIO (CODUSUARIO, USERNAME) values (1, 'ADMIN');"
        "insert into IE (CODFAMILIA, CODIE, DESCRICAO, UNIDADE) values "
        "(20, 'PEQ-1', 'Pequeno', 'PC'), (20, 'GRD-1', 'Grande', 'PC');"
        // The small item: an entry in company 1 and an exit in company 2
        // on the 10th of each month.
        "with recursive m(i) as (select 0 union all select i + 1 from m where i < 23) "
        "insert into MOVSTQ (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, ES, QTDADE, DATAHORA, "
        "CODUSUARIO) select 1 + i, 1 + i % 2, 20, 'PEQ-1', case when i % 2 = 0 then 'E' else "
        "'S' end, 3 + i, printf('2013-%02d-10 09:00:00', 1 + i / 2), 1 from m;"));
    if (comOutros) {
        db::Query outros(c.get());
        outros.setDialect(db::SqlDialect::Sqlite);
        outros.setSql(QStringLiteral(
            "with recursive m(i) as (select 0 union all select i + 1 from m where i < :n - 1) "
            "insert into MOVSTQ (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, ES, QTDADE, DATAHORA, "
            "CODUSUARIO) select 1000 + i, 1, 20, 'GRD-1', case when i % 2 = 0 then 'E' else 'S' "
            "end, 1 + i % 17, datetime('2013-01-01 08:00:00', '+' || (i * 315) || ' seconds'), "
            "1 from m"));
        outros.paramByName(QStringLiteral("n")).setAsInteger(kOutros);
        outros.execSQL();
    }
    c->commit();
    return c;
}

db::Connection& banco(bool comOutros) {
    // Never destroyed: the connections outlive the registry of names
    // their destructors would tell at exit.
    static auto* bancos = new std::map<bool, std::unique_ptr<db::Connection>>;
    auto& c = (*bancos)[comOutros];
    if (!c)
        c = criaBanco(comOutros);
    return *c;
}

// The chart's calls for the year: the entries and exits of every month.
double grafico(db::StoredProc& sp, bool todas) {
    double total = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(todas ? 0 : 1);
        sp.paramByName(QStringLiteral("XLIMINF")).setAsDateTime(QDate(2013, 1, 1).startOfDay());
        sp.paramByName(QStringLiteral("XLIMSUP")).setAsDateTime(QDate(2013, 12, 31).startOfDay());
        sp.paramByName(QStringLiteral("XMES")).setAsDateTime(QDate(2013, mes, 1).startOfDay());
        sp.paramByName(QStringLiteral("XFAMILIA")).setAsInteger(20);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QStringLiteral("PEQ-1"));
        sp.execProc();
        total += sp.paramByName(QStringLiteral("XENTRADA")).asFloat() +
                 sp.paramByName(QStringLiteral("XSAIDA")).asFloat();
    }
    return total;
}

void BM_GraficoMovimentacao(benchmark::State& state) {
    const bool todas = state.range(1) != 0;
    db::StoredProc sp(&banco(state.range(0) != 0), QStringLiteral("E_GRAF_MOVIMENTACAO"));
    double total = 0;
    for (auto _ : state)
        total = grafico(sp, todas);
    // 3 + 4 + ... + 26 in both companies; the even ones in company 1.
    if (total != (todas ? 348 : 168))
        state.SkipWithError("the chart does not add the item's movements");
}

BENCHMARK(BM_GraficoMovimentacao)
    ->ArgNames({"outros", "todas"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->Apply(bench::onceOnly);

} // namespace
