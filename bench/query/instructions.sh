#!/usr/bin/env bash
# The result window's export with its grid attached against the same
# export with no grid, in instructions counted by callgrind: one copy of
# the 100,000-row result into an ASCII table (bench_resultado.cpp).
#   bench/query/instructions.sh [path of bench_query]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_query}
source bench/support/callgrind.sh

grid=$(count "$program" kovrelMeasuredExport exporta-grade)
alone=$(count "$program" kovrelMeasuredExport exporta)
ratio "export with the grid / without" "$grid" "$alone" instructions "goal: at most 1.2"
