// The management report over a tree of 2,000 accounts and 200,000
// realised entries, against the database work it rests on: the same five
// queries and, per account row, the same routine calls and child count.
// Each iteration times both, in alternating order; the counter
// "acrescimo_pct" is what generating the report adds to the database
// work (goal: below 25%). The machine is shared: run it with
// --benchmark_repetitions=5 and read the median.
#include "db/connection.h"
#include "db/query.h"
#include "entry/uQR.h"
#include "entry/valores.h"
#include "erpdb/database.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace kovrel;

namespace {

constexpr int kEntries = 200000;

// Company 1's revenue ("10") and expense ("20") trees, 1,000 accounts
// each over four levels: 10 + 100 + 889 below each root.
std::unique_ptr<db::Connection> buildDatabase() {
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
    link.setSql(QStringLiteral("insert into FILHOCCCONTAS values (1, :pai, :id, :arvore)"));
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
    db::Query entry(c.get());
    entry.setDialect(db::SqlDialect::Sqlite);
    entry.setSql(QStringLiteral("insert into LANCAMENTOREALIZADO (CODLANCAMENTO, CODEMPRESA, "
                                "CODCCCONTAS, DATAHORA, VALOR) values (:n, 1, :conta, :d, :v)"));
    const QDateTime start(QDate(2013, 1, 1), QTime(8, 0));
    quint32 seed = 7;
    const int half = int(leaves.size() / 2); // the first half are revenue leaves
    for (int i = 0; i < kEntries; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int leaf = int((seed >> 8) % quint32(leaves.size()));
        const double value = double((seed >> 4) % 500000) / 100.0;
        entry.paramByName("n").setAsInteger(i + 1);
        entry.paramByName("conta").setAsInteger(leaves[leaf]);
        entry.paramByName("d").setAsDateTime(start.addSecs(qint64(i) * 150));
        entry.paramByName("v").setAsFloat(leaf < half ? value : -value);
        entry.execSQL();
    }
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

// What the report's handlers ask of the database, without the report.
void consultasSozinhas(TfQuickReport& r) {
    const TValoresRelatorio& v = ValoresRelatorio;
    r.qBuscaMascara.close();
    r.qBuscaMascara.paramByName("xCodEmpresa").setAsInteger(v.Empresa->CodEmpresa);
    r.qBuscaMascara.open();
    const QString mask = r.qBuscaMascara.field(0)->asString();
    for (db::Query* q : {&r.qReceitas, &r.qDespesas, &r.qContasCorrentes, &r.qEmpresas,
                         &r.qTodasContasCorrentes}) {
        q->close();
        q->open();
    }
    for (db::Query* contas : {&r.qReceitas, &r.qDespesas}) {
        for (contas->first(); !contas->eof(); contas->next()) {
            const QString arvore = contas->fieldByName("CODARVORE")->asString();
            r.CORTESA_BUSCA_REALIZADO.paramByName("XCODEMPRESA").setAsString(v.CodEmpresaTexto());
            r.CORTESA_BUSCA_REALIZADO.paramByName("XCODARVORE").setAsString(arvore);
            r.CORTESA_BUSCA_REALIZADO.paramByName("XLIMINF").setAsDateTime(v.LimInf);
            r.CORTESA_BUSCA_REALIZADO.paramByName("XLIMSUP").setAsDateTime(v.FimDoPeriodo());
            r.CORTESA_BUSCA_REALIZADO.execProc();
            benchmark::DoNotOptimize(r.CORTESA_BUSCA_REALIZADO.paramByName("XSOMA").asFloat());
            r.qTemFilhos.close();
            r.qTemFilhos.paramByName("xCodEmpresa").setAsInteger(v.CodEmpresa);
            r.qTemFilhos.paramByName("xCodPai").setAsInteger(
                contas->fieldByName("CODCCCONTASFILHO")->asInteger());
            r.qTemFilhos.open();
            benchmark::DoNotOptimize(r.qTemFilhos.field(0)->asInteger());
            r.F1_CONTA_CONTABIL.paramByName("XCODARVORE").setAsString(arvore);
            r.F1_CONTA_CONTABIL.paramByName("XMASCARA").setAsString(mask);
            r.F1_CONTA_CONTABIL.execProc();
        }
    }
    for (r.qEmpresas.first(); !r.qEmpresas.eof(); r.qEmpresas.next()) {
        const qint64 outra = r.qEmpresas.fieldByName("CODEMPRESA")->asInteger();
        for (db::Query* q : {&r.qSaldoMutuosAnt, &r.qMutuosCredito, &r.qMutuosDebito}) {
            q->close();
            q->paramByName("xLimInf").setAsDateTime(v.LimInf);
            if (q != &r.qSaldoMutuosAnt)
                q->paramByName("xLimSup").setAsDateTime(v.FimDoPeriodo());
            q->paramByName("xCodEmpresa")
                .setAsInteger(q == &r.qMutuosDebito ? outra : v.CodEmpresa);
            q->paramByName("xCodEmpresa_Titulo")
                .setAsInteger(q == &r.qMutuosDebito ? v.CodEmpresa : outra);
            q->open();
        }
    }
}

void BM_RelatorioGerencial(benchmark::State& state) {
    static const std::unique_ptr<db::Connection> c = buildDatabase();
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
    r.setHandle(c->hostHandle());
    r.PreparaRelatorio();
    using Clock = std::chrono::steady_clock;
    double relatorio = 0, consultas = 0;
    int pages = 0;
    bool reportFirst = false;
    for (auto _ : state) {
        const auto report = [&] {
            const auto t0 = Clock::now();
            r.PreparaRelatorio();
            pages = r.QuickRep1.generate().pageCount();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        const auto queries = [&] {
            const auto t0 = Clock::now();
            consultasSozinhas(r);
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        double tr, tq;
        if (reportFirst) {
            tr = report();
            tq = queries();
        } else {
            tq = queries();
            tr = report();
        }
        reportFirst = !reportFirst;
        relatorio += tr;
        consultas += tq;
        state.SetIterationTime(tr);
    }
    const double n = double(state.iterations());
    state.counters["consultas_ms"] = consultas / n * 1000;
    state.counters["relatorio_ms"] = relatorio / n * 1000;
    state.counters["acrescimo_pct"] = (relatorio / consultas - 1) * 100;
    state.counters["paginas"] = pages;
}

BENCHMARK(BM_RelatorioGerencial)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
