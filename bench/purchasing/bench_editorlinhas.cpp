// The purchase-order editor's own per-line path on its line table, with
// the editor's grid (grade:1) or none (grade:0). Per line: the inclusion
// the item dialog makes (the check that the item is not listed yet, the
// line appended and posted, both totals worked out over every line and
// the table back on the line), then a quantity typed into the line's
// cell (the column entered, the value stored, the column left: the check
// for empty lines, both totals again, the post).
// Goals: twice the lines at most 2.3x the cost, with the grid at most 2x
// without, and a line of a 2000-line order at most 1.5x a line of a
// 125-line one.
#include "../support/medians.h"
#include "ambiente.h"
#include "tabelalinhas.h"

#include "purchasing/editor/header/totaisoc.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/inclusaolinhas.h"
#include "purchasing/editor/lines/novaslinhas.h"
#include "purchasing/editor/lines/posicaolinha.h"
#include "purchasing/editor/lines/substituicaolinha.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cmath>

namespace kovrel::bench {

// The editor around the lines: a new order of supplier 501 open for
// change, its totals kept as the editor's header shows them.
class Editor : public TContextoLinhas {
public:
    explicit Editor(db::Table& tabela) : linhas(tabela, *this) {}

    bool SomenteLeitura() const override { return false; }
    bool Carregando() const override { return false; }
    bool GradeSomenteLeitura() const override { return false; }
    bool AlterarHabilitado() const override { return false; }
    int CodFornecedor() const override { return bench::kFornecedor; }
    QString Modo() const override { return QStringLiteral("I"); }
    QString NumeroOC() const override { return QStringLiteral("0"); }
    void MarcaItensAlterados() override {}
    void RetiraAutorizado() override {}
    void MantemAutorizado() override {}
    void GuardaAutorizadoPor() override {}
    void CalculaTotais() override {
        NaMesmaLinha(linhas.Tabela(), [this] {
            total = TotalOC(linhas.Tabela());
            aFaturar = TotalAFaturarOC(linhas.Tabela());
        });
    }
    void Modificado() override {}
    std::optional<std::pair<double, double>> SubstituicaoTributaria(const QString& CodIE,
                                                                    int CodFamilia, double Preco,
                                                                    double Qtdade, double IPI,
                                                                    double ICMS) const override {
        return SubstituicaoDaLinha(CodFornecedor(), CodIE, CodFamilia, Preco, Qtdade, IPI, ICMS);
    }

    TEditorLinhas linhas;
    double total = 0;
    double aFaturar = 0;
};

} // namespace kovrel::bench

namespace {

using namespace kovrel;
using bench::Editor;

double preco(int item) {
    return 2.5 + item % 11;
}
int qtdade(int item) {
    return 1 + item % 7;
}

void incluiEDigita(Editor& e, int item) {
    TNovaLinha linha;
    linha.Codigo = bench::codigoItem(item);
    linha.Descricao = QStringLiteral("Parafuso sextavado %1 mm").arg(item);
    linha.CodFamilia = 10;
    linha.UnidadeEntrada = QStringLiteral("PC");
    linha.Origem = QStringLiteral("ITEM");
    linha.OrigemProgCompras = QStringLiteral("0");
    linha.PrazoEntrega = QDate(2013, 4, 1);
    linha.Preco = linha.PrecoBruto = linha.ValorAntigo = preco(item);
    linha.Qtdade = 1;
    linha.QtdadeAntiga = 1;
    linha.IPI = 5;
    linha.ICMS = 18;
    linha.ICMSST = linha.BCICMSST = linha.Desconto = 0;
    linha.CodCCProjetos = bench::kCentro;
    linha.CodUsadoCCProjetos = QStringLiteral("P.010");
    if (!ItemAusente(e.linhas, linha.Codigo, QStringLiteral("10"), 3))
        return;
    AcrescentaNaOrdem(e.linhas, linha);
    // The quantity typed into the new line's cell, as the grid stores it.
    e.linhas.DefineCampoSelecionado(QStringLiteral("QTDADE"));
    e.linhas.DBGItensColEnter();
    e.linhas.Edita();
    e.linhas.Tabela().setFieldValue(QStringLiteral("QTDADE"), qtdade(item));
    e.linhas.DBGItensColExit();
}

void incluiTodas(Editor& e, int linhas) {
    for (int k = 0; k < linhas; ++k)
        incluiEDigita(e, bench::itemDaVez(k, linhas));
    e.linhas.Posta();
    QCoreApplication::processEvents();
}

// Every line there with the order's total: quantity x price plus 5 % IPI,
// summed exactly (in ten-thousandths: prices are in halves) and rounded
// to the cent as the totals are.
bool confere(const Editor& e, const bench::TabelaLinhas& l, int linhas) {
    qint64 decimilesimos = 0;
    for (int item = 1; item <= linhas; ++item)
        decimilesimos += qint64(qtdade(item)) * qint64(preco(item) * 2) * 5250;
    const double esperado = double((decimilesimos + 50) / 100) / 100;
    return l.tabela.recordCount() == linhas && std::abs(e.total - esperado) < 0.0005 &&
           e.total == e.aFaturar;
}

void BM_LinhasEditor(benchmark::State& state) {
    const int n = int(state.range(1));
    bench::TabelaLinhas l(state.range(0) != 0);
    double cpu = 0;
    for (auto _ : state) {
        l.esvazia();
        Editor e(l.tabela);
        bench::timePart(state, cpu, [&] { incluiTodas(e, n); });
        if (!confere(e, l, n))
            state.SkipWithError("the lines or the totals are wrong");
    }
    if (state.range(0) && l.grade.rowCount() != n)
        state.SkipWithError("the grid misses lines");
    state.counters["cpu_ms"] = cpu;
}

BENCHMARK(BM_LinhasEditor)
    ->ArgNames({"grade", "linhas"})
    ->ArgsProduct({{0, 1}, bench::sizes({125, 250, 500, 1000, 2000})})
    ->Apply(bench::manualMedians<5>);

} // namespace

// What callgrind counts (bench/purchasing/instructions.sh): the lines
// included and typed into an empty table, after one round to warm up.
extern "C" __attribute__((noinline)) void kovrelMeasuredEditor(Editor* e, int linhas) {
    incluiTodas(*e, linhas);
}

namespace kovrel::bench {

int editorOnce(bool comGrade, int linhas) {
    TabelaLinhas l(comGrade);
    {
        Editor aquece(l.tabela);
        incluiTodas(aquece, linhas);
    }
    l.esvazia();
    Editor e(l.tabela);
    kovrelMeasuredEditor(&e, linhas);
    return confere(e, l, linhas) ? 0 : 1;
}

} // namespace kovrel::bench
