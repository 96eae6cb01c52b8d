#!/usr/bin/env bash
# The requirements list on its screen against its raw statement, in
# instructions counted by callgrind: one run each of 20,000 rows
# (bench_progcompras.cpp).
#   bench/purchasing/instructions.sh [path of bench_purchasing]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_purchasing}
source bench/support/callgrind.sh

lista=$(count "$program" kovrelMeasuredList lista)
instrucao=$(count "$program" kovrelMeasuredStatement instrucao)
ratio "requirements list / its raw statement" "$lista" "$instrucao" instructions "goal: at most 1.2"
