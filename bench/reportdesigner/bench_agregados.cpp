// A designer report over 100,000 rows grouped on two levels, generated to
// the display list: once per aggregate function (the same function at the
// grand total and both levels) and once with the same report but no
// handler attached, the anchor of the same run, the repetitions of all six
// interleaved. The summary prints each median rate in pages per second and
// what each function adds to the anchor (goal: under 30%, and 1,000
// pages/s or more), in CPU time of the generating thread and in wall time.
#include "../support/medians.h"

#include "datamodules/modulos.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "host/hostobjects.h"
#include "report/band.h"
#include "reportdesigner/designer/Relat.h"
#include "reportdesigner/designer/registro.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovrel;

namespace {

constexpr int kLinhas = 100000;
const char* const kFuncoes[] = {"media", "minimo", "maximo", "soma", "contagem"};

// The ERP world the designer needs, with 100,000 rows in 50 groups of 10
// sub-groups.
struct Mundo {
    Mundo() {
        conexao = erpdb::openDatabase(QStringLiteral(":memory:"));
        conexao->executeScript(
            QStringLiteral(
                "create table BENCH (ORDEM INTEGER, G1 INTEGER, G2 INTEGER, M NUMBER(12,2), "
                "I INTEGER);"
                "insert into BENCH with recursive n(k) as (select 0 union all select k + 1 from n "
                "where k + 1 < %1) select k, k / 2000, (k / 200) % 10, "
                "case when k % 7 = 0 then null else (k % 1000) / 4.0 end, k % 97 from n;")
                .arg(kLinhas));
        empresa.CodEmpresa = 1;
        EmpresaLogada = &empresa;
        UsuarioLogado = &usuario;
        CriaModulosDados(conexao.get());
        CriaFormsDoRelatorio();
        consulta = std::make_unique<db::Query>(conexao.get());
        consulta->setDialect(db::SqlDialect::Sqlite);
        const QString sql = QStringLiteral("select G1, G2, M, I from BENCH order by G1, G2, ORDEM");
        consulta->setSql(sql);
        consulta->open();
        grade.setDataset(consulta.get());
        grade.addFieldColumns();
        GradeRelatorio = &grade;
        modelo = ui::Application::instance().createForm<TfoQR>();
        modelo->qConsulta.setConnection(conexao.get());
        modelo->qConsulta.setDialect(db::SqlDialect::Sqlite);
        modelo->qConsulta.setSql(sql);
        modelo->qConsulta.open();
        foCfgRelat->FormShow();
    }

    template <class T> T* controle(QWidget* form, const char* nome) {
        return form->findChild<T*>(QLatin1String(nome));
    }

    // Groups on G1 and G2, the function at every level, the total lists.
    void configura(int funcao) {
        TfoCfgRelat& d = *foCfgRelat;
        auto* grupo1 = controle<QComboBox>(&d, "cbAgrupGrupo1");
        grupo1->clear();
        grupo1->addItem(QStringLiteral("G1"));
        grupo1->setCurrentIndex(0);
        controle<QCheckBox>(&d, "checkUsarGrupo1")->setChecked(true);
        controle<QCheckBox>(&d, "checkUsarSubTot1")->setChecked(true);
        controle<QListWidget>(&d, "lbFuncaoGrupo1")->setCurrentRow(funcao);
        controle<QCheckBox>(&d, "checkSumario")->setChecked(true);
        controle<QListWidget>(&d, "ListaFuncaoSumario")->setCurrentRow(funcao);
        controle<QPushButton>(&d, "btAvancado")->setEnabled(true);
        foAvGrupo->checkUsarGrupo2()->setChecked(true);
        foAvGrupo->cbAgrupGrupo2()->clear();
        foAvGrupo->cbAgrupGrupo2()->addItem(QStringLiteral("G2"));
        foAvGrupo->cbAgrupGrupo2()->setCurrentIndex(0);
        controle<QCheckBox>(foAvGrupo, "checkUsarSubTot2")->setChecked(true);
        controle<QListWidget>(foAvGrupo, "lbFuncaoGrupo2")->setCurrentRow(funcao);
        d.MostraDadosSubTotal();
        d.MostraDadosTotal();
        foAvGrupo->MostraDadosSubSubTotal(GradeRelatorio);
    }

    std::unique_ptr<db::Connection> conexao;
    std::unique_ptr<db::Query> consulta;
    ui::TDBGrid3D grade;
    TfoQR* modelo = nullptr;
    TEmpresa empresa{};
    TUsuario usuario{};
};

Mundo& mundo() {
    static Mundo m;
    return m;
}

// Builds the report with the function (-1: the handlers of SOMA detached
// again) and times its generation.
void BM_Relatorio(benchmark::State& state) {
    const int funcao = int(state.range(0));
    Mundo& m = mundo();
    m.configura(funcao < 0 ? 3 : funcao);
    foCfgRelat->MontaRelatorio();
    if (funcao < 0) {
        m.modelo->qrbandDetalhe->beforePrint = {};
        m.modelo->qrbandDetalhe->afterPrint = {};
    }
    int paginas = 0;
    double cpu = 0;
    for (auto _ : state) {
        const kovrel::bench::Stopwatch relogio;
        paginas = m.modelo->QuickRep1.generate().pageCount();
        cpu = relogio.cpu();
        state.SetIterationTime(relogio.wall());
    }
    foCfgRelat->DesmontaRelatorio();
    state.counters["paginas"] = paginas;
    state.counters["cpu_ms"] = cpu * 1000;
    state.SetLabel(funcao < 0 ? "sem manipuladores" : kFuncoes[funcao]);
}
// Enough for steady medians on a machine shared with other work.
constexpr int kRepeticoes = 15;

BENCHMARK(BM_Relatorio)
    ->ArgName("funcao")
    ->DenseRange(-1, 4)
    ->Iterations(1)
    ->Repetitions(kRepeticoes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mundo(); // built before anything is timed
    kovrel::bench::MedianReporter reporter;
    kovrel::bench::runInterleaved(argc, argv, reporter);

    const auto nome = [](int funcao) { return "BM_Relatorio/funcao:" + std::to_string(funcao); };
    const double ancora = reporter.time(nome(-1));
    const double ancoraCpu = reporter.counter(nome(-1), "cpu_ms");
    if (ancora <= 0 || ancoraCpu <= 0)
        return reporter.exitCode();
    const double paginas = reporter.counter(nome(-1), "paginas");
    std::printf("\nmedians of %d runs (%d rows, %.0f pages); goal: a function adds under 30%% to "
                "the report without handlers, and 1,000 pages/s or more\n",
                kRepeticoes, kLinhas, paginas);
    std::printf("%-12s %20s %20s\n", "", "CPU time", "wall time");
    std::printf("%-12s %10.0f pages/s %10.0f pages/s\n", "no handlers",
                paginas / (ancoraCpu / 1000), paginas / (ancora / 1000));
    for (int f = 0; f <= 4; ++f) {
        const double t = reporter.time(nome(f));
        const double c = reporter.counter(nome(f), "cpu_ms");
        if (t <= 0 || c <= 0)
            continue;
        const double p = reporter.counter(nome(f), "paginas");
        std::printf("%-12s %10.0f pages/s %10.0f pages/s   adds %5.1f%% CPU, %5.1f%% wall\n",
                    kFuncoes[f], p / (c / 1000), p / (t / 1000), (c / ancoraCpu - 1) * 100,
                    (t / ancora - 1) * 100);
    }
    foCfgRelat = nullptr;
    return reporter.exitCode();
}
