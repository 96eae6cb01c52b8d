# Instruction counts, which do not depend on the machine's load as wall
# time does. Sourced by the benchmark folders' instructions.sh:
#   count PROGRAM FUNCTION FORM
# prints the instructions callgrind counts inside FUNCTION (and what it
# calls) during one run of `PROGRAM --once=FORM`.
count() {
  local program=$1 function=$2 form=$3 out
  command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
  out=$(mktemp)
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" \
    --collect-atstart=no --toggle-collect="$function" "$program" --once="$form" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
  rm -f "$out"
}

# ratio WHAT MEASURED ANCHOR UNIT GOAL: one line of the summary.
ratio() {
  awk -v w="$1" -v m="$2" -v a="$3" -v u="$4" -v g="$5" 'BEGIN {
    printf "%s: %.0f against %.0f %s, %.3fx (%s)\n", w, m, a, u, m / a, g }'
}
