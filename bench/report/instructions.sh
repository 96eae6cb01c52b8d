#!/usr/bin/env bash
# The PDF of the 500-page report through the renderer against drawing the
# same primitives straight onto a PDF writer, in instructions counted by
# callgrind (bench_report.cpp); the sizes of the two files as well.
#   bench/report/instructions.sh [path of bench_report]
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/bin/bench_report}
source bench/support/callgrind.sh

renderer=$(count "$program" kovrelMeasuredPdf pdf)
direct=$(count "$program" kovrelMeasuredPdf pdf-direto)
ratio "PDF through the renderer / drawn directly" "$renderer" "$direct" instructions "goal: at most 1.2"
ratio "PDF file size, bytes" "$(QT_QPA_PLATFORM=offscreen "$program" --once=pdf)" \
  "$(QT_QPA_PLATFORM=offscreen "$program" --once=pdf-direto)" bytes "goal: at most 1.2"
