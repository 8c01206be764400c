#!/usr/bin/env bash
# pluvo-grafico on large tables, against pluvo writing them:
#   for each size (10^6 + 1 and 10^7 + 1 rows: duracao 10^6 or 10^7 minutes in
#   steps of 1), the median wall time and the peak resident memory of
#   pluvo writing both files, of pluvo-grafico drawing them, and of
#   pluvo-grafico --csv; the figure's size. Each is measured twice: writing
#   over the files of its previous run, as a user running it again does,
#   which also charges it the kernel's freeing of the old files (on ext4
#   about 1 s a GB, inside the truncation or the rename); and into a folder
#   without them (removed before each run, outside the timing).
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

# Runs a command `runs` times in the work folder, first removing the files
# named in $fresh (none: writing over the last run's); prints
# "median_wall_s max_peak_kib".
fresh=
measure() {
  : > "$work/times"
  for ((i = 0; i < runs; i++)); do
    for name in $fresh; do rm -f "$work/$name"; done
    (cd "$work" && /usr/bin/time -f '%e %M' -o time.txt "$@" < input.txt > /dev/null)
    cat "$work/time.txt" >> "$work/times"
  done
  echo "$(cut -d' ' -f1 "$work/times" | median) $(cut -d' ' -f2 "$work/times" | max)"
}

echo "machine: $(nproc) cores, $(date -u +%Y-%m-%d); medians of $runs runs, peak RSS the largest"
printf '%-10s %-44s %8s %11s\n' rows program "wall (s)" "peak (KiB)"
row() { printf '%-10s %-44s %8s %11s\n' "$1" "$2" "$3" "$4"; }
for duration in $sizes; do
  rows=$((duration + 1))
  printf '0\n120 0 0 0\n10\n%s\n1\n0\n' "$duration" > "$work/input.txt"
  for mode in "over the last run's" "into a clean folder"; do
    tables=; results=
    if [ "$mode" = "into a clean folder" ]; then
      tables="pluvo.dat hietograma_pluvo.dat"; results="hietograma_pluvo.svg hietograma_pluvo.csv"
    fi
    fresh=$tables; read -r wall peak < <(measure "$pluvo")
    row "$rows" "pluvo (both files), $mode" "$wall" "$peak"
    fresh=$results; read -r wall peak < <(measure "$grafico")
    row "$rows" "pluvo-grafico, $mode" "$wall" "$peak"
    fresh=$results; read -r wall peak < <(measure "$grafico" --csv)
    row "$rows" "pluvo-grafico --csv, $mode" "$wall" "$peak"
  done
  echo "$rows rows: figure $(stat -c %s "$work/hietograma_pluvo.svg") bytes, each table $(stat -c %s "$work/pluvo.dat") bytes, spreadsheet $(stat -c %s "$work/hietograma_pluvo.csv") bytes"
  rm -f "$work"/*.dat "$work"/*.svg "$work"/*.csv
done
