#!/usr/bin/env bash
# pluvo-grafico with every table output (--csv --swmm --relatorio) against
# the floor of its pass (bench/grafico_parse_floor.cpp: both tables parsed by
# one thread with std::from_chars, nothing written), runs in turn, each line
# with the load average at its start; with a second pluvo-grafico (another
# build, say main's), that one runs in the same turns and its outputs are
# compared with cmp. Medians and ratios at the end.
# Usage: bench/grafico_against_floor.sh [BUILD_DIR [OTHER_PLUVO_GRAFICO]]
#   (default build/bench: cmake --preset bench && cmake --build --preset bench).
#   DURATION the storm's minutes in steps of 1 (default 10000000, so 10^7 + 1
#   rows), RUNS the turns (default 5), CPUS a taskset list for every run
#   (e.g. 0,1), WORKDIR the folder of the tables (default /dev/shm, a tmpfs:
#   about 2.4 GB at 10^7).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/bench}" && pwd)
other=${2:-}
pluvo=$build/driver/pluvo
grafico=$build/grafico/pluvo-grafico
floor=$build/bench/pluvo_grafico_parse_floor
for program in "$pluvo" "$grafico" "$floor" ${other:+"$other"}; do
  [ -x "$program" ] || { echo "missing $program: build the bench preset first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: apt-get install time)" >&2; exit 2; }
duration=${DURATION:-10000000}
runs=${RUNS:-5}
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")

work=$(mktemp -d "${WORKDIR:-/dev/shm}/pluvo-grafico-floor-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '0\n120 0 0 0\n10\n%s\n1\n0\n' "$duration" | "$pluvo" > /dev/null
mkdir -p out other

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
timed() {  # timed NAME COMMAND...: wall seconds appended to NAME.times
  local name=$1
  shift
  /usr/bin/time -o time.txt -f '%e' "${pin[@]}" "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  cat time.txt >> "$name.times"
}
options=(--csv --swmm --relatorio)
echo "$(nproc) cores${CPUS:+, pinned to $CPUS}, $((duration + 1)) rows in $work," \
  "$(date -u '+%Y-%m-%d %H:%M UTC')"
for ((i = 0; i < runs; i++)); do
  load=$(cut -d' ' -f1 /proc/loadavg)
  timed floor "$floor" pluvo.dat hietograma_pluvo.dat
  rm -f out/*
  timed grafico "$grafico" "${options[@]}" -o out
  line="load $load: floor $(tail -1 floor.times) s, pluvo-grafico $(tail -1 grafico.times) s"
  if [ -n "$other" ]; then
    rm -f other/*
    timed other "$other" "${options[@]}" -o other
    line="$line, other $(tail -1 other.times) s"
  fi
  echo "$line"
done
if [ -n "$other" ]; then
  for file in out/*; do cmp "$file" "other/${file#out/}"; done
  echo "outputs identical: $(ls out | tr '\n' ' ')"
fi
f=$(median < floor.times)
g=$(median < grafico.times)
echo "medians: floor $f s, pluvo-grafico $g s ($(awk -v a="$g" -v b="$f" 'BEGIN {printf "%.2f", a / b}') x the floor)"
if [ -n "$other" ]; then
  o=$(median < other.times)
  echo "other $o s ($(awk -v a="$o" -v b="$f" 'BEGIN {printf "%.2f", a / b}') x the floor)"
fi
