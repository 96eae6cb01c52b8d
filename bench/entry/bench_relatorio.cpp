// The management report over a tree of 2,000 accounts and 20,000,
// 200,000 or 2,000,000 realised entries of one year (the argument),
// against anchors timed in the same iteration, in rotating order:
// - one GROUP BY pass over the period's entries per account with a
//   roll-up to every prefix of its tree code: the routine's first call of
//   a period, which sums the whole tree, within 2x of it at every size;
//   10x the entries in at most 11x the report's time.
// A change on the connection before each timed part keeps the routine
// from answering from sums kept by the part before. The summary prints
// the medians of five repetitions.
#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "entry/uQR.h"
#include "entry/valores.h"
#include "erpdb/database.h"

#include "../support/medians.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace kovrel;

namespace {

// Company 1's revenue ("10") and expense ("20") trees, 1,000 accounts
// each over four levels: 10 + 100 + 889 below each root.
std::unique_ptr<db::Connection> buildDatabase(int entries) {
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    c->executeScript(QStringLiteral(
        "insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL, FANTASIA) values (1, 'Empresa Um', 'Um'), "
        "(2, 'Empresa Dois', 'Dois'), (3, 'Empresa Tres', 'Tres');"
        "insert into T1005_PARAMETRIZACAO_CONTABIL values (1, '##.##.###.####');"
        "insert into CONTACORRENTE (NUMCONTACORRENTE, CODEMPRESA, BANCO) values "
        "('001-1', 1, 'Banco'), ('002-1', 1, 'Banco'), ('003-2', 2, 'Banco');"));
    db::Query account(c.get());
    account.setDialect(db::SqlDialect::Sqlite);
    account.setSql(QStringLiteral(
        "insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL) values "
        "(1, :id, :descricao, :arvore, :nivel)"));
    db::Query link(c.get());
    link.setDialect(db::SqlDialect::Sqlite);
    link.setSql(QStringLiteral("insert into FILHOCCCONTAS (CODEMPRESA, CODCCCONTASPAI, "
                               "CODCCCONTASFILHO, CODARVORE) values (1, :pai, :id, :arvore)"));
    int id = 0;
    QList<int> leaves;
    auto add = [&](int pai, const QString& arvore, int nivel) {
        ++id;
        account.paramByName("id").setAsInteger(id);
        account.paramByName("descricao").setAsString(QStringLiteral("Conta %1").arg(arvore));
        account.paramByName("arvore").setAsString(arvore);
        account.paramByName("nivel").setAsInteger(nivel);
        account.execSQL();
        link.paramByName("pai").setAsInteger(pai);
        link.paramByName("id").setAsInteger(id);
        link.paramByName("arvore").setAsString(arvore);
        link.execSQL();
        return id;
    };
    for (const QString& root : {QStringLiteral("10"), QStringLiteral("20")}) {
        const int r = add(0, root, 1);
        int level4 = 0;
        for (int a = 1; a <= 10; ++a) {
            const QString ca = root + QStringLiteral("%1").arg(a, 2, 10, QChar(u'0'));
            const int pa = add(r, ca, 2);
            for (int b = 1; b <= 10; ++b) {
                const QString cb = ca + QStringLiteral("%1").arg(b, 3, 10, QChar(u'0'));
                const int pb = add(pa, cb, 3);
                for (int k = 1; k <= 9 && level4 < 889; ++k, ++level4)
                    leaves << add(pb, cb + QStringLiteral("%1").arg(k, 4, 10, QChar(u'0')), 4);
            }
        }
    }
    // The entries in one statement: leaf by a multiplicative hash, one
    // year from 2013-01-01 08:00 in equal steps, revenue leaves positive.
    c->executeScript(
        QStringLiteral("create temp table FOLHAS (K integer primary key, ID integer)"));
    db::Query leaf(c.get());
    leaf.setDialect(db::SqlDialect::Sqlite);
    leaf.setSql(QStringLiteral("insert into FOLHAS values (:k, :id)"));
    for (int k = 0; k < leaves.size(); ++k) {
        leaf.paramByName("k").setAsInteger(k);
        leaf.paramByName("id").setAsInteger(leaves[k]);
        leaf.execSQL();
    }
    db::Query entry(c.get());
    entry.setDialect(db::SqlDialect::Sqlite);
    entry.setSql(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < :total) "
        "insert into LANCAMENTOREALIZADO (CODLANCAMENTO, CODEMPRESA, CODCCCONTAS, DATAHORA, VALOR) "
        "select i, 1, f.ID, datetime('2013-01-01 08:00:00', '+' || (i * :passo / 1000) || "
        "' seconds'), (case when f.K < :metade then 1 else -1 end) * ((i * 7919) % 500000) / "
        "100.0 from n join FOLHAS f on f.K = (i * 2654435761) % :folhas"));
    entry.paramByName("total").setAsInteger(entries);
    entry.paramByName("passo").setAsInteger(qint64(150) * 200000 * 1000 / entries);
    entry.paramByName("metade").setAsInteger(leaves.size() / 2); // the revenue leaves
    entry.paramByName("folhas").setAsInteger(leaves.size());
    entry.execSQL();
    c->executeScript(QStringLiteral(
        "insert into MOVCONTACORRENTE values "
        "(1, '001-1', 1, 1, '2012-12-31 09:00:00', 'C', 50000, 'Saldo'),"
        "(2, '001-1', 1, 1, '2013-03-04 10:00:00', 'D', 2000, 'Transferência para 002-1'),"
        "(3, '002-1', 1, 1, '2013-03-04 10:00:00', 'C', 2000, 'Transferência de 001-1'),"
        "(4, '001-1', 1, 2, '2013-05-15 11:00:00', 'D', 9000, 'Mútuo'),"
        "(5, '003-2', 2, 1, '2013-07-17 11:00:00', 'D', 4000, 'Mútuo');"));
    c->commit();
    return c;
}

// The routine's first call of a period: it sums the whole tree.
double primeiraChamada(TfQuickReport& r, const TValoresRelatorio& v) {
    db::StoredProc& sp = r.CORTESA_BUSCA_REALIZADO;
    sp.paramByName("XCODEMPRESA").setAsString(v.CodEmpresaTexto());
    sp.paramByName("XCODARVORE").setAsString(v.ArvoreReceitas);
    sp.paramByName("XLIMINF").setAsDateTime(v.LimInf);
    sp.paramByName("XLIMSUP").setAsDateTime(v.FimDoPeriodo());
    sp.execProc();
    return sp.paramByName("XSOMA").asFloat();
}

// The anchor: one pass summing the period's entries per account, in the
// order of the entries' index (no sort), each sum put on its account's
// tree code and added to every prefix of it. Grouping by tree code
// straight from the join would sort every entry first: that is slower
// and grows faster than the entries, which is no fair anchor.
double umaPassada(db::Connection& c, const TValoresRelatorio& v) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral(
        "select f.CODARVORE, s.SOMA from (select CODCCCONTAS, sum(VALOR) as SOMA "
        "from LANCAMENTOREALIZADO where CODEMPRESA = :empresa and DATAHORA >= :inicio "
        "and DATAHORA <= :fim group by CODCCCONTAS) s join FILHOCCCONTAS f "
        "on f.CODEMPRESA = :empresa and f.CODCCCONTASFILHO = s.CODCCCONTAS"));
    q.paramByName("empresa").setAsInteger(v.CodEmpresa);
    q.paramByName("inicio").setAsDateTime(v.LimInf);
    q.paramByName("fim").setAsDateTime(v.FimDoPeriodo());
    q.open();
    QHash<QString, double> sums;
    for (q.first(); !q.eof(); q.next()) {
        const QString code = q.field(0)->asString();
        for (qsizetype n = 1; n <= code.size(); ++n)
            sums[code.left(n)] += q.field(1)->asFloat();
    }
    return sums.value(v.ArvoreReceitas) + sums.value(v.ArvoreDespesas);
}

db::Connection& database(int entries) {
    // Never destroyed: the connections outlive the registry of names
    // their destructors would tell at exit.
    static auto* built = new std::map<int, std::unique_ptr<db::Connection>>;
    auto& c = (*built)[entries];
    if (!c)
        c = buildDatabase(entries);
    return *c;
}

// Any change on the connection: sums kept by a routine no longer hold.
void forget(db::Connection& c) {
    c.executeScript(QStringLiteral("update EMPRESA set FANTASIA = FANTASIA where CODEMPRESA = 1"));
}

void BM_RelatorioGerencial(benchmark::State& state) {
    db::Connection& c = database(int(state.range(0)));
    TEmpresa empresa{};
    empresa.CodEmpresa = 1;
    TUsuario usuario{};
    TValoresRelatorio& v = ValoresRelatorio;
    v.Empresa = &empresa;
    v.Usuario = &usuario;
    v.LimInf = QDateTime(QDate(2013, 1, 1), QTime(0, 0));
    v.LimSup = QDateTime(QDate(2013, 12, 31), QTime(0, 0));
    v.CodEmpresa = 1;
    v.NomeEmpresa = QStringLiteral("Empresa Um");
    v.NivelMinRec = v.NivelMinDesp = 1;
    v.NivelMaxRec = v.NivelMaxDesp = 4;
    v.ArvoreReceitas = QStringLiteral("10");
    v.ArvoreDespesas = QStringLiteral("20");

    TfQuickReport r;
    r.setHandle(c.hostHandle());
    r.PreparaRelatorio();
    using Clock = std::chrono::steady_clock;
    const auto timed = [&](const auto& work) {
        forget(c);
        const auto t0 = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double relatorio = 0, passada = 0, primeira = 0;
    int pages = 0;
    static int turn = 0;
    for (auto _ : state) {
        double t[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            switch ((k + turn) % 3) {
            case 0:
                t[0] = timed([&] {
                    r.PreparaRelatorio();
                    pages = r.QuickRep1.generate().pageCount();
                });
                break;
            case 1:
                t[1] = timed([&] { benchmark::DoNotOptimize(umaPassada(c, v)); });
                break;
            default:
                t[2] = timed([&] { benchmark::DoNotOptimize(primeiraChamada(r, v)); });
            }
        }
        ++turn;
        relatorio += t[0];
        passada += t[1];
        primeira += t[2];
        state.SetIterationTime(t[0]);
    }
    const double n = double(state.iterations());
    state.counters["relatorio_ms"] = relatorio / n * 1000;
    state.counters["umapassada_ms"] = passada / n * 1000;
    state.counters["primeira_ms"] = primeira / n * 1000;
    // Paired within an iteration: the median of the ratio of each.
    state.counters["primeira_x"] = primeira / passada;
    state.counters["paginas"] = pages;
}

BENCHMARK(BM_RelatorioGerencial)
    ->ArgName("lancamentos")
    ->ArgsProduct({kovrel::bench::sizes({20000, 200000, 2000000})})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kovrel::bench::MedianReporter reporter;
    kovrel::bench::runInterleaved(argc, argv, reporter);

    const auto name = [](int entries) {
        return "BM_RelatorioGerencial/lancamentos:" + std::to_string(entries);
    };
    std::printf("\nmedians:\n");
    for (int entries : {20000, 200000, 2000000}) {
        const std::string n = name(entries);
        const double report = reporter.counter(n, "relatorio_ms");
        if (report <= 0)
            continue;
        // The parts are paired within an iteration: the median of the
        // first call / one pass.
        std::printf("%7d entries: routine's first call %.1f ms, one pass %.1f ms (first call / "
                    "one pass %.2f, goal: at most 2); report %.0f ms\n",
                    entries, reporter.counter(n, "primeira_ms"),
                    reporter.counter(n, "umapassada_ms"), reporter.counter(n, "primeira_x"),
                    report);
    }
    const auto growth = [&](const char* counter) {
        const double small = reporter.counter(name(200000), counter);
        const double large = reporter.counter(name(2000000), counter);
        return small > 0 && large > 0 ? large / small : 0.0;
    };
    if (growth("relatorio_ms") > 0)
        std::printf("10x the entries (200,000 to 2,000,000): report %.2fx the time (goal: at "
                    "most 11x), one pass %.2fx\n",
                    growth("relatorio_ms"), growth("umapassada_ms"));
    std::fflush(stdout);
    return reporter.exitCode();
}
