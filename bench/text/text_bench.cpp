// Cost of the conversions that report cells and grids run per value.
#include "../support/medians.h"
#include "text/cp1252.h"
#include "text/format.h"
#include "text/money.h"

#include <benchmark/benchmark.h>

using namespace kovrel::text;

namespace {

// Eight amounts cycled by i++ % 8 so that successive calls mix signs, magnitudes, a half cent and
// a value far below one cent.
const double kAmounts[] = {1234.5, -0.125, 98765432.1, 0.005, -1500.0, 3.14159, 1e-7, 42.0};

void BM_FormatFloatMask(benchmark::State& state) {
    // The mask has three sections separated by semicolons, with the second written in parentheses.
    const QString mask = QStringLiteral("###,###,##0.00;(###,###,##0.00);0.00");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatFloat(mask, kAmounts[i++ % 8]));
}
BENCHMARK(BM_FormatFloatMask)->Apply(kovrel::bench::onceOnly);

void BM_FormatNumber(benchmark::State& state) {
    const QString fmt = QStringLiteral("%n");
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(format(fmt, {kAmounts[i++ % 8]}));
}
BENCHMARK(BM_FormatNumber)->Apply(kovrel::bench::onceOnly);

void BM_FloatToStr(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(floatToStr(kAmounts[i++ % 8]));
}
BENCHMARK(BM_FloatToStr)->Apply(kovrel::bench::onceOnly);

void BM_StrToFloat(benchmark::State& state) {
    // Input with leading spaces, a sign and a comma before the fraction.
    const QString text = QStringLiteral("  -1234,5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(strToFloat(text));
}
BENCHMARK(BM_StrToFloat)->Apply(kovrel::bench::onceOnly);

void BM_MoneyAdd(benchmark::State& state) {
    // The total is never reset, so it keeps accumulating across all iterations.
    FixedMoney total;
    size_t i = 0;
    for (auto _ : state) {
        total.add(kAmounts[i++ % 8]);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MoneyAdd)->Apply(kovrel::bench::onceOnly);

void BM_Cp1252RoundTrip(benchmark::State& state) {
    // Contains accented letters and a dash outside ASCII, so the round trip exercises characters
    // beyond plain ASCII.
    const QString text = QStringLiteral("Relatório Gerencial — Conciliação de Item de Estoque");
    for (auto _ : state)
        benchmark::DoNotOptimize(fromCp1252(toCp1252(text)));
}
BENCHMARK(BM_Cp1252RoundTrip)->Apply(kovrel::bench::onceOnly);

} // namespace

// The library's standard main: no interleaving and no median reporter.
BENCHMARK_MAIN();
