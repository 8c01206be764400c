#!/usr/bin/env bash
# pluvo-grafico on large tables, against pluvo writing them:
#   for each size (10^6 + 1 and 10^7 + 1 rows: duracao 10^6 or 10^7 minutes in
#   steps of 1), the median wall time and the peak resident memory of
#   pluvo writing both files, of pluvo-grafico drawing them, and of
#   pluvo-grafico --csv; the figure's size.
# Usage: bench/grafico_whole_program.sh [BUILD_DIR] (default build/bench, made
#   by cmake --preset bench && cmake --build --preset bench). RUNS=n sets the
#   runs of each program (default 3), SIZES the durations (default
#   "1000000 10000000"). Needs /usr/bin/time and about 1.2 GB of free disk
#   in TMPDIR for the largest size.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
build=$(cd "$build" && pwd)
pluvo=$build/driver/pluvo
grafico=$build/grafico/pluvo-grafico
runs=${RUNS:-3}
sizes=${SIZES:-"1000000 10000000"}
for program in "$pluvo" "$grafico"; do
  [ -x "$program" ] || { echo "missing $program: build the bench preset first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: apt-get install time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pluvo-grafico-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
max() { sort -g | tail -1; }

# Runs a command `runs` times in the work folder; prints "median_wall_s max_peak_kib".
measure() {
  : > "$work/times"
  for ((i = 0; i < runs; i++)); do
    (cd "$work" && /usr/bin/time -f '%e %M' -o time.txt "$@" < input.txt > /dev/null)
    cat "$work/time.txt" >> "$work/times"
  done
  echo "$(cut -d' ' -f1 "$work/times" | median) $(cut -d' ' -f2 "$work/times" | max)"
}

echo "machine: $(nproc) cores, $(date -u +%Y-%m-%d); medians of $runs runs, peak RSS the largest"
printf '%-10s %-28s %10s %14s\n' rows program "wall (s)" "peak (KiB)"
for duration in $sizes; do
  rows=$((duration + 1))
  printf '0\n120 0 0 0\n10\n%s\n1\n0\n' "$duration" > "$work/input.txt"
  read -r wall peak < <(measure "$pluvo")
  printf '%-10s %-28s %10s %14s\n' "$rows" "pluvo (writes both files)" "$wall" "$peak"
  read -r wall peak < <(measure "$grafico")
  printf '%-10s %-28s %10s %14s\n' "$rows" "pluvo-grafico" "$wall" "$peak"
  read -r wall peak < <(measure "$grafico" --csv)
  printf '%-10s %-28s %10s %14s\n' "$rows" "pluvo-grafico --csv" "$wall" "$peak"
  echo "$rows rows: figure $(stat -c %s "$work/hietograma_pluvo.svg") bytes, each table $(stat -c %s "$work/pluvo.dat") bytes, spreadsheet $(stat -c %s "$work/hietograma_pluvo.csv") bytes"
  rm -f "$work"/*.dat "$work"/*.svg "$work"/*.csv
done
