#!/usr/bin/env bash
# Whole-process figures of bench/README.md:
#   2. the large table (duracao 10000000, intervalo 1: 10000001 rows) against
#      the floor program, runs in turn A B A B ..., standard input from a file;
#      the median wall time of each, the median of the pair-by-pair ratios,
#      the peak resident memory, and both files checked identical;
#   3. the write calls of a run of 10001 rows (strace), files and a pipe;
#   5. the typical dialogue (1, 10, 60, 10): median wall time and the
#      instruction count under callgrind.
# Usage: bench/run_whole_program.sh [BUILD_DIR] (default build/bench, made by
#   cmake --preset bench && cmake --build --preset bench). RUNS=n sets the
#   counted runs of the large table (default 5), DIALOGUE_RUNS those of the
#   dialogue (default 50). Needs /usr/bin/time; strace and valgrind are used
#   when present.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
build=$(cd "$build" && pwd)
pluvo=$build/driver/pluvo
floor=$build/bench/pluvo_floor
runs=${RUNS:-5}
dialogue_runs=${DIALOGUE_RUNS:-50}
for program in "$pluvo" "$floor"; do
  [ -x "$program" ] || { echo "missing $program: build the bench preset first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: apt-get install time)" >&2; exit 2; }

work=$(mktemp -d /tmp/pluvo-whole-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/floor"

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One run in its directory: appends "wall_seconds peak_kib" to the list.
timed() {  # dir program list
  (cd "$1" && /usr/bin/time -f '%e %M' -o time.txt "$2" < input.txt > console.txt)
  cat "$1/time.txt" >> "$3"
}

echo "machine: $(nproc) cores, $(date -u +%Y-%m-%d)"

# ---- 2. The large table -----------------------------------------------------
rows=10000001
printf '1\n10\n10000000\n1\n0\n' | tee "$work/program/input.txt" > "$work/floor/input.txt"
: > "$work/program.list"
: > "$work/floor.list"
timed "$work/program" "$pluvo" /dev/null  # warm-up, and the files to compare
timed "$work/floor" "$floor" /dev/null
for file in pluvo.dat hietograma_pluvo.dat; do
  cmp "$work/program/$file" "$work/floor/$file" || { echo "FILES DIFFER: $file" >&2; exit 1; }
done
echo "large table: both files identical, $(stat -c %s "$work/program/pluvo.dat") bytes each"
for ((i = 0; i < runs; i++)); do
  timed "$work/program" "$pluvo" "$work/program.list"
  timed "$work/floor" "$floor" "$work/floor.list"
done
for file in pluvo.dat hietograma_pluvo.dat; do
  cmp "$work/program/$file" "$work/floor/$file" || { echo "FILES DIFFER: $file" >&2; exit 1; }
done
program_wall=$(cut -d' ' -f1 "$work/program.list" | median)
floor_wall=$(cut -d' ' -f1 "$work/floor.list" | median)
ratio=$(paste -d' ' "$work/program.list" "$work/floor.list" | awk '{print $1 / $3}' | median)
peak=$(cut -d' ' -f2 "$work/program.list" | sort -g | tail -1)
floor_peak=$(cut -d' ' -f2 "$work/floor.list" | sort -g | tail -1)
limit=$(( (32 * rows + 4 * 1048576) / 1024 ))
echo "large table: program median wall ${program_wall} s, floor ${floor_wall} s, ratio (median of $runs pairs) $ratio (target <= 0.75)"
echo "large table: peak resident ${peak} KiB (floor ${floor_peak} KiB), limit ${limit} KiB (tables + 4 MiB)"

# ---- 3. Write calls for 10001 rows ------------------------------------------
if command -v strace > /dev/null; then
  mkdir "$work/calls"
  printf '1\n10\n10000\n1\n0\n' > "$work/calls/input.txt"
  # A fresh directory: no old file, so no cut behind the first record.
  (cd "$work/calls" && strace -o trace.txt -e trace=write "$pluvo" < input.txt | cat > console.txt)
  records=$(grep -c $'\r$' "$work/calls/console.txt")
  awk -v records="$records" '
    /^write\(/ {
      fd = substr($1, 7) + 0; n = $NF + 0; writes[fd]++
      if (n < 4096) small[fd]++
    }
    END {
      printf "10001 rows: pluvo.dat %d writes (%d under 4096 bytes), hietograma_pluvo.dat %d writes (%d under 4096 bytes)\n", writes[3], small[3], writes[4], small[4]
      printf "10001 rows: standard output on a pipe: %d writes for %d records\n", writes[1], records
    }' "$work/calls/trace.txt"
else
  echo "write calls: strace not found (Debian: apt-get install strace)"
fi

# ---- 5. The typical dialogue ------------------------------------------------
mkdir "$work/dialogue"
printf '1\n10\n60\n10\n0\n' > "$work/dialogue/input.txt"
: > "$work/dialogue.list"
(
  cd "$work/dialogue"
  "$pluvo" < input.txt > /dev/null  # warm-up
  for ((i = 0; i < dialogue_runs; i++)); do
    start=$EPOCHREALTIME
    "$pluvo" < input.txt > /dev/null
    end=$EPOCHREALTIME
    echo "$start $end" | awk '{printf "%.3f\n", ($2 - $1) * 1000}' >> "$work/dialogue.list"
  done
)
echo "dialogue: median wall $(median < "$work/dialogue.list") ms over $dialogue_runs runs"
if command -v valgrind > /dev/null; then
  instructions=$(cd "$work/dialogue" &&
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$pluvo" < input.txt 2>&1 > /dev/null |
    awk '/Collected :/ {print $NF}')
  echo "dialogue: $instructions instructions (callgrind, whole process)"
else
  echo "dialogue: valgrind not found, no instruction count"
fi
