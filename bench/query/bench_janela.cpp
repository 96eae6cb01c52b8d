// The result window on 100,000 invoices, the way the wizard's "Avançar >>"
// shows it: the statement the wizard builds (four columns of the view
// NOTA, sorted), run under the user's permitted views, moved to its last
// row, shown in the window's grid with its widths fitted, painted. The
// anchor, in the same run: a QSqlQueryModel on the same file that fetches
// every row (as moving to the last row does) in a plain table view,
// shown and painted. Counters: "heap_mb" the heap the shown result holds.
// Goals: the window at most 1x the anchor's time and 2x its heap.
#include "../support/medians.h"
#include "resultado.h"

#include "datamodules/dmDados.h"
#include "datamodules/modulos.h"
#include "db/oracle/adapter.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "host/hostobjects.h"
#include "query/model/gerasql.h"
#include "query/model/listas.h"
#include "query/result/UnitResultConsulta.h"
#include "services/uFENK.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kovrel;
using bench::heapBytes;
using bench::Stopwatch;

// The invoices of company 1 as the ERP keeps them, the view the wizard
// offers and user 1's permission on it, in a file both connections open.
const QString& arquivoNotas() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("notas.db"));
        auto c = erpdb::openDatabase(file);
        c->startTransaction();
        c->executeScript(QStringLiteral(
            "insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (1, 'Tupi');"
            "insert into USUARIO (CODUSUARIO, USERNAME) values (1, 'ADMIN');"
            "insert into ITEMMENU (CODIGO, NOMEITEMMENU) values (1, 'mnuVendas');"
            "insert into TABELA (NOMETABELA, NOMEITEMMENU, VISIVEL) values ('NOTA', "
            "'mnuVendas', 1);"
            "insert into CONFIGURACAOMENU (CODEMPRESA, CODUSUARIO, CODITEMMENU, PERMISSAO) "
            "values (1, 1, 1, 1);"));
        db::Query notas(c.get());
        notas.setDialect(db::SqlDialect::Sqlite);
        notas.setSql(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < :n - 1) "
            "insert into NOTAFISCAL (CODEMPRESA, NUMNOTA, CODCLIENTE, DATA, VALOR, OBSERVACAO) "
            "select 1, 100000 + i, 1 + i % 997, datetime('2013-01-01 08:00:00', '+' || (i * "
            "613) || ' seconds'), (i % 100000) * 1.37, 'Entrega número ' || (i % 997) from n"));
        notas.paramByName(QStringLiteral("n")).setAsInteger(bench::kResultRows);
        notas.execSQL();
        c->commit();
        return file;
    }();
    return path;
}

// The ERP's state the window needs: the data modules on the file, company
// 1 and user 1 logged, every modal form answered by the benchmark.
struct EstadoJanela {
    EstadoJanela() : banco(erpdb::openDatabase(arquivoNotas())) {
        CriaModulosDados(banco.get());
        empresa.CodEmpresa = 1;
        usuario.CodUsuario = 1;
        usuario.CodNivel = 9;
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        LimpaListasConsulta();
        definicao.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.CODCLIENTE", "NOTA.DATA",
                                        "NOTA.VALOR"};
        definicao.lbTituloCampo = {"Número", "Cliente", "Data", "Valor"};
        definicao.lbClassificados = {"NOTA.NUMNOTA"};
        sql = GeraSql(definicao);
    }
    ~EstadoJanela() {
        delete foResultConsulta;
        foResultConsulta = nullptr;
        LimpaListasConsulta();
        LiberaModulosDados();
        EmpresaLogada = nullptr;
        UsuarioLogado = nullptr;
    }

    std::unique_ptr<db::Connection> banco;
    TEmpresa empresa{};
    TUsuario usuario{};
    TDefinicaoConsulta definicao;
    QString sql;
    ui::ScriptedDialogs dialogos;
};

void BM_JanelaResultado(benchmark::State& state) {
    EstadoJanela estado;
    double heap = 0, cpu = 0;
    int linhas = 0, atual = 0;
    for (auto _ : state) {
        // The previous result let go first, as the window's next run does.
        dmDados->qConsulta->close();
        const double antes = heapBytes();
        Stopwatch relogio;
        double wall = 0;
        estado.dialogos.answerModal([&](QDialog& janela) {
            QCoreApplication::processEvents(); // shown and painted
            wall = relogio.wall();
            cpu = relogio.cpu() * 1000;
            heap = heapBytes() - antes;
            linhas = dynamic_cast<TfoResultConsulta&>(janela).DBGrid1->rowCount();
            atual = dmDados->qConsulta->recNo();
            return ui::mrNone;
        });
        VisualizaConsulta(estado.sql, estado.definicao.lbTituloCampo);
        state.SetIterationTime(wall);
    }
    if (linhas != bench::kResultRows || atual != bench::kResultRows)
        state.SkipWithError("the window does not show every row on the last");
    state.counters["heap_mb"] = heap / 1e6;
    state.counters["cpu_ms"] = cpu;
}

void BM_JanelaAncora(benchmark::State& state) {
    // The adapter's SQLite text of the wizard's statement.
    const QString sql = [] {
        EstadoJanela estado;
        return db::oracle::translate(estado.sql).sql;
    }();
    {
        QSqlDatabase banco =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ancora"));
        banco.setDatabaseName(arquivoNotas());
        banco.open();
    }
    double heap = 0, cpu = 0;
    int linhas = 0;
    for (auto _ : state) {
        const double antes = heapBytes();
        Stopwatch relogio;
        {
            QSqlQueryModel modelo;
            QSqlQuery consulta(QSqlDatabase::database(QStringLiteral("ancora")));
            consulta.exec(sql);
            modelo.setQuery(std::move(consulta));
            while (modelo.canFetchMore())
                modelo.fetchMore();
            QTableView vista;
            vista.setModel(&modelo);
            vista.resize(1000, 600);
            vista.show();
            QCoreApplication::processEvents(); // shown and painted
            state.SetIterationTime(relogio.wall());
            cpu = relogio.cpu() * 1000;
            heap = heapBytes() - antes;
            linhas = modelo.rowCount();
        }
        QCoreApplication::processEvents();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ancora"));
    if (linhas != bench::kResultRows)
        state.SkipWithError("the model does not hold every row");
    state.counters["heap_mb"] = heap / 1e6;
    state.counters["cpu_ms"] = cpu;
}

BENCHMARK(BM_JanelaResultado)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->Apply(bench::onceOnly);
BENCHMARK(BM_JanelaAncora)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->Apply(bench::onceOnly);

} // namespace
