#!/usr/bin/env bash
# In instructions counted by callgrind, which the machine's load does not
# disturb: the requirements list on its screen against its raw statement
# (20,000 rows, bench_progcompras.cpp); typing order lines with the
# editor's grid against none and twice the lines against the half
# (bench_linhas.cpp); and the editor's own per-line path, each line
# included and its quantity typed (bench_editorlinhas.cpp), at 125 to
# 2,000 lines, with the grid against none, twice the lines against the
# half and a line of 2,000 against a line of 125.
#   bench/purchasing/instructions.sh [path of bench_purchasing]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_purchasing}
source bench/support/callgrind.sh

lista=$(count "$program" kovrelMeasuredList lista)
instrucao=$(count "$program" kovrelMeasuredStatement instrucao)
ratio "requirements list / its raw statement" "$lista" "$instrucao" instructions "goal: at most 1.2"

# per_size NAME FUNCTION FORM SIZES...: with and without the grid per size,
# then each doubling; the counts are left in counted[grid:size].
declare -A counted
per_size() {
  local name=$1 function=$2 form=$3 previous="" grid lines
  shift 3
  for lines in "$@"; do
    for grid in 0 1; do
      counted[$grid:$lines]=$(count "$program" "$function" "$form:$grid:$lines")
    done
    ratio "$name $lines lines, with the grid / without" "${counted[1:$lines]}" \
      "${counted[0:$lines]}" instructions "goal: at most 2"
  done
  for grid in 0 1; do
    previous=""
    for lines in "$@"; do
      if [ -n "$previous" ]; then
        ratio "$name $([ "$grid" = 1 ] && echo with || echo without) the grid, $lines lines / $previous" \
          "${counted[$grid:$lines]}" "${counted[$grid:$previous]}" instructions "goal: at most 2.3"
      fi
      previous=$lines
    done
  done
}

per_size typing kovrelMeasuredTyping digitadas 125 250 500 1000
per_size "the editor's lines" kovrelMeasuredEditor editor 125 250 500 1000 2000
for grid in 0 1; do
  ratio "the editor's lines $([ "$grid" = 1 ] && echo with || echo without) the grid, a line of 2000 / a line of 125" \
    "$((${counted[$grid:2000]} / 2000))" "$((${counted[$grid:125]} / 125))" instructions "goal: at most 1.5"
done
