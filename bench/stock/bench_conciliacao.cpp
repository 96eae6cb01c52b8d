// The reconciliation screen's refresh for an item with 100,000 movements
// in its date window (50,000 entries, 50,000 exits), against the same
// statements and routine run alone on the same database. Prints the ratio
// of the medians; the goal is under 1.10 (the screen adds less than 10%
// to the database work).
#include "../support/medians.h"
#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "services/uFENK.h"
#include "stock/reconciliation/uConciliacao.h"

#include <QApplication>
#include <QDate>
#include <cstdio>
#include <memory>
#include <string>

using namespace kovrel;

namespace {

// Row i is an entry when even and an exit when odd, so the 100,000 rows split into 50,000 of each.
constexpr int kMovimentos = 100000;

// Builds a fresh in-memory database for item CH-1 of family 10 in company 1. It holds two storage
// locations: 500 in location 1, which is available, and 8 in location 2, which is not. It also
// holds one pending demand, a purchase order with 10 of 50 received, and the movements, all inside
// one transaction.
std::unique_ptr<db::Connection> criaBanco() {
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    c->executeScript(QStringLiteral(
        "insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (1, 'Empresa');"
        "insert into USUARIO (CODUSUARIO, USERNAME) values (1, 'ADMIN');"
        "insert into MOEDAS (CODMOEDA, DESCRICAO, SIMBOLO) values (1, 'Real', 'R$');"
        "insert into PESSOA (CODPESSOA, FANTASIA) values (501, 'Fornecedor');"
        "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO) "
        "values (1, 10, 'Projeto', 'P.010');"
        "insert into IE (CODFAMILIA, CODIE, DESCRICAO, UNIDADE) values (10, 'CH-1', 'Chapa', "
        "'CH');"
        "insert into EMPRESAIE (CODEMPRESA, CODFAMILIA, CODIE, TIPO, QTDADEMINSTQ) "
        "values (1, 10, 'CH-1', 'C', 5);"
        "insert into LOCALARMAZENAMENTO (CODEMPRESA, CODARMAZENAMENTO, CODIGO, DISPONIVEL) "
        "values (1, 1, 'A1', 1), (1, 2, 'Q', 0);"
        "insert into EMPRESAIE_ARMAZENAMENTO (CODEMPRESA, CODFAMILIA, CODIE, CODARMAZENAMENTO, "
        "QUANTIDADE) values (1, 10, 'CH-1', 1, 500), (1, 10, 'CH-1', 2, 8);"
        "insert into PEDIDO (CODEMPRESA, NUMPEDIDO, DATA, PRAZO, CODCCPROJETOS) "
        "values (1, 500, '2013-01-01 00:00:00', '2013-02-01 00:00:00', 10);"
        "insert into PENDENCIA (CODEMPRESA, CODFAMILIA, CODIE, DOC, TIPODOC, QTDADEFALTANTE, "
        "EMPENHO) values (1, 10, 'CH-1', 500, 'P', 5, 10);"
        "insert into OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR) values (1, 900, "
        "'2013-01-01 00:00:00', 501);"
        "insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, QTDADE, QTDADERECEBIDA) "
        "values (1, 900, 10, 'CH-1', 50, 10);"));
    // One statement with named parameters, rebound and executed once per movement.
    db::Query mov(c.get());
    mov.setDialect(db::SqlDialect::Sqlite);
    mov.setSql(QStringLiteral(
        "insert into MOVSTQ (CODSEQ, CODEMPRESA, CODFAMILIA, CODIE, ES, QTDADE, "
        "PRECOUNITARIOSTQ, CODMOEDA, DOC, TIPODOC, DATAHORA, CODUSUARIO, CODCCPROJETOS, "
        "CODPESSOA, CODOC) values (:id, 1, 10, 'CH-1', :es, :q, 5.5, 1, :doc, 'NF', :d, 1, 10, "
        "501, 900)"));
    // Spread over the last 170 days, every movement at its own moment.
    const QDateTime inicio = QDate::currentDate().addDays(-170).startOfDay();
    // Traced: i = 0 gives id 1, 'E', quantity 1, doc 0, at inicio; i = 1 gives 'S', quantity 2,
    // doc 0, 140 s later; i = 99999 gives quantity 1 + 5 = 6 at 13,999,860 s, about 162 days after
    // inicio. That is 8 days before today, inside the window abre sets.
    for (int i = 0; i < kMovimentos; ++i) {
        mov.paramByName(QStringLiteral("id")).setAsInteger(i + 1);
        mov.paramByName(QStringLiteral("es"))
            .setAsString(i % 2 ? QStringLiteral("S") : QStringLiteral("E"));
        mov.paramByName(QStringLiteral("q")).setAsFloat(1 + i % 17);
        // Integer division: rows 0, 1 and 2 share document 0, rows 3 to 5 share document 1, and so
        // on.
        mov.paramByName(QStringLiteral("doc")).setAsInteger(i / 3);
        mov.paramByName(QStringLiteral("d")).setAsDateTime(inicio.addSecs(qint64(i) * 140));
        mov.execSQL();
    }
    c->commit();
    return c;
}

// Members are built in declaration order, so banco exists before the constructor hands it to
// CriaModulosDados.
struct Ambiente {
    std::unique_ptr<db::Connection> banco = criaBanco();
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    std::unique_ptr<TfFENK> principal;
    std::unique_ptr<TfConciliacao> tela;

    // Order matters: the data modules first, then the session globals, then the main form and
    // fFENK, and only then the screen that reads them. RecebeItem loads family 10, item CH-1.
    Ambiente() {
        CriaModulosDados(banco.get());
        empresa.CodEmpresa = 1;
        usuario.CodUsuario = 1;
        // The globals point at members of this object, so it must outlive every screen and module
        // that reads them.
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        ConfigSistema = &config;
        principal = std::make_unique<TfFENK>();
        fFENK = principal.get();
        tela = std::make_unique<TfConciliacao>();
        tela->RecebeItem(10, QStringLiteral("CH-1"), QStringLiteral("CH-1  -  Chapa"), 1);
    }
};

// Made by main, inside the application's lifetime.
Ambiente* ambiente_ = nullptr;
// Valid only after main has set ambiente_. main does so before any benchmark runs.
Ambiente& ambiente() {
    return *ambiente_;
}

// Closes first so that the new parameter values take effect on open. With janela set, the window
// runs from 180 days before today's start to today's start, which holds every movement criaBanco
// spreads over days −170 to about −8.
void abre(db::Query& q, bool janela) {
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(10);
    q.paramByName(QStringLiteral("xCodIE")).setAsString(QStringLiteral("CH-1"));
    if (janela) {
        q.paramByName(QStringLiteral("xLimInf"))
            .setAsDateTime(QDate::currentDate().addDays(-180).startOfDay());
        q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(QDate::currentDate().startOfDay());
    }
    q.open();
}

// The screen's statements and routine, on their own queries (no grid).
int instrucoesSozinhas() {
    // Takes each statement's SQL from the screen's own data-module queries, so both benchmarks run
    // the same text, but here on new Query objects with nothing bound to a grid.
    db::Connection& c = *ambiente().banco;
    db::Query pendencias(&c), compras(&c), entradas(&c), saidas(&c), indisponivel(&c), prog(&c);
    pendencias.setSql(dmDados->Empenho_Faltante->sql());
    compras.setSql(dmEstoqueSQL->qCompras->sql());
    entradas.setSql(dmEstoqueSQL->qEntradas->sql());
    saidas.setSql(dmEstoqueSQL->qSaidas->sql());
    // Only entries and exits are filtered by the date window. The pending demands and purchases
    // are read for the item as a whole.
    abre(pendencias, false);
    abre(compras, false);
    abre(entradas, true);
    abre(saidas, true);
    // Sums the stock held in locations marked DISPONIVEL = 0. With the seeded rows that is 8 from
    // location 2, and nvl gives 0 when no such location holds the item.
    indisponivel.setSql(QStringLiteral(
        "select nvl(sum(a.QUANTIDADE), 0) as QTDE_INDISPONIVEL from EMPRESAIE_ARMAZENAMENTO a, "
        "LOCALARMAZENAMENTO l where a.CODIE = :xCodIE and a.CODFAMILIA = :xCodFamilia and "
        "a.CODEMPRESA = :xCodEmpresa and a.CODARMAZENAMENTO = l.CODARMAZENAMENTO and "
        "a.CODEMPRESA = l.CODEMPRESA and l.DISPONIVEL = 0"));
    abre(indisponivel, false);
    prog.setSql(dmEstoqueSQL->qTotalProgComprasItem->sql());
    // This statement names its item parameter xCODIE and gets no family, so it is bound by hand
    // rather than through abre.
    prog.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    prog.paramByName(QStringLiteral("xCODIE")).setAsString(QStringLiteral("CH-1"));
    prog.open();
    // The totals routine runs in its own transaction, committed straight after.
    c.startTransaction();
    db::StoredProc sp(&c, QStringLiteral("E_CALCULA_TOTAIS"));
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
    sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(10);
    sp.paramByName(QStringLiteral("XCODIE")).setAsString(QStringLiteral("CH-1"));
    sp.execProc();
    c.commit();
    // The row count of entries plus exits. main compares this with the screen's queries before
    // timing anything.
    return entradas.recordCount() + saidas.recordCount();
}

// Every iteration builds and prepares all the queries again.
void BM_InstrucoesSozinhas(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(instrucoesSozinhas());
}

// Each FormShow runs the screen's full refresh. Reading the entries' record count keeps the result
// in use.
void BM_TelaConciliacao(benchmark::State& state) {
    TfConciliacao& tela = *ambiente().tela;
    for (auto _ : state) {
        tela.FormShow();
        benchmark::DoNotOptimize(dmEstoqueSQL->qEntradas->recordCount());
    }
}

// Seven repetitions give the median that main reads. onceOnly comes last so that, in once mode, it
// overrides them with one iteration and one repetition.
BENCHMARK(BM_InstrucoesSozinhas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_TelaConciliacao)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

int main(int argc, char** argv) {
    // An offscreen platform, unless the caller chose one, lets the widgets be created with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before Ambiente, because its constructor creates widgets.
    QApplication app(argc, argv);
    Ambiente a;
    ambiente_ = &a;
    const int linhas = instrucoesSozinhas(); // builds the database before anything is timed
    ambiente().tela->FormShow();
    // A mismatch means the two benchmarks do different work, so the program stops with status 1
    // before timing.
    if (dmEstoqueSQL->qEntradas->recordCount() + dmEstoqueSQL->qSaidas->recordCount() != linhas) {
        std::fprintf(stderr, "the screen and the statements disagree\n");
        return 1;
    }
    // Adds the random-interleaving flag right after the program name, so flags given later on the
    // command line still win.
    std::vector<char*> args = kovrel::bench::interleaved(argc, argv);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    kovrel::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // time returns 0 for a benchmark that did not run, for example one left out by a filter. The
    // ratio is printed only when both ran.
    const double tela = reporter.time("BM_TelaConciliacao");
    const double sozinhas = reporter.time("BM_InstrucoesSozinhas");
    if (tela > 0 && sozinhas > 0)
        std::printf("\nmedians: screen %.1f ms, statements alone %.1f ms, ratio %.3f "
                    "(goal: under 1.10)\n",
                    tela, sozinhas, tela / sozinhas);
    // Keys follow the reporter's name-and-arguments form, such as
    // "BM_GraficoMovimentacao/outros:1/todas:0". The ratio is printed only when both variants ran
    // in this program.
    for (const char* todas : {"0", "1"}) {
        const double com =
            reporter.time(std::string("BM_GraficoMovimentacao/outros:1/todas:") + todas);
        const double sem =
            reporter.time(std::string("BM_GraficoMovimentacao/outros:0/todas:") + todas);
        if (com > 0 && sem > 0)
            std::printf("chart of an item of 24 movements (%s), another item with 100,000 "
                        "movements / none: %.3f (goal: at most 1.2)\n",
                        *todas == '1' ? "all companies" : "one company", com / sem);
    }
    // Teardown clears fFENK, then destroys the screen and the main form before the data modules
    // are freed. The database goes last, with a at the end of main.
    fFENK = nullptr;
    a.tela.reset();
    a.principal.reset();
    LiberaModulosDados();
    // Returns 1 when any benchmark reported an error.
    return reporter.exitCode();
}
