#!/usr/bin/env bash
# In instructions counted by callgrind, which the machine's load does not
# disturb: the requirements list on its screen against its raw statement
# (20,000 rows, bench_progcompras.cpp), and typing order lines with the
# editor's grid against none and twice the lines against the half
# (bench_linhas.cpp).
#   bench/purchasing/instructions.sh [path of bench_purchasing]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_purchasing}
source bench/support/callgrind.sh

lista=$(count "$program" kovrelMeasuredList lista)
instrucao=$(count "$program" kovrelMeasuredStatement instrucao)
ratio "requirements list / its raw statement" "$lista" "$instrucao" instructions "goal: at most 1.2"

declare -A digitadas
for linhas in 125 250 500 1000; do
  for grade in 0 1; do
    digitadas[$grade:$linhas]=$(count "$program" kovrelMeasuredTyping "digitadas:$grade:$linhas")
  done
  ratio "typing $linhas lines, with the grid / without" "${digitadas[1:$linhas]}" \
    "${digitadas[0:$linhas]}" instructions "goal: at most 2"
done
for grade in 0 1; do
  anterior=""
  for linhas in 125 250 500 1000; do
    if [ -n "$anterior" ]; then
      ratio "typing $([ "$grade" = 1 ] && echo with || echo without) the grid, $linhas lines / $anterior" \
        "${digitadas[$grade:$linhas]}" "${digitadas[$grade:$anterior]}" instructions "goal: at most 2.3"
    fi
    anterior=$linhas
  done
done
