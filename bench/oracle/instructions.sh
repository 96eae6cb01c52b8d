#!/usr/bin/env bash
# The adapter's overhead in instructions: callgrind counts what one
# execution of the bank-account statement costs as translated from Oracle
# and as hand-written SQLite (bench_adapter.cpp), for every company and
# for one. Instruction counts do not depend on the machine's load, unlike
# the wall-time benchmark.
#   bench/oracle/instructions.sh [path of bench_oracle]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_oracle}
source bench/support/callgrind.sh

for companies in all one; do
  suffix=""; [ "$companies" = one ] && suffix="-one"
  translated=$(count "$program" kovrelMeasuredStatement "translated$suffix")
  handwritten=$(count "$program" kovrelMeasuredStatement "handwritten$suffix")
  awk -v c="$companies" -v t="$translated" -v h="$handwritten" 'BEGIN {
    printf "%s companies: translated %d, hand-written %d instructions, overhead %+.2f%%\n",
           c, t, h, (t - h) * 100 / h }'
done
