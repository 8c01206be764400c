#!/usr/bin/env bash
# One real of 10^7 digits read by the list reader against Python's float() of
# the same digits, on the same machine in one sitting, pinned to one core:
# the list reader's median of LongValue/10000000 (bench/list_reader_bench.cpp,
# the digits 123456789 over and over) and the median of Python's float() over
# the same text, taken in turn A B A B ...
# Usage: bench/long_value_vs_python.sh [BUILD_DIR] (default build/bench).
# CORE=n picks the core (default 11), ROUNDS=n the turns (default 5).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
bench=$build/bench/pluvo_list_reader_bench
core=${CORE:-11}
rounds=${ROUNDS:-5}
[ -x "$bench" ] || { echo "missing $bench: build the bench preset first" >&2; exit 2; }
command -v python3 >/dev/null || { echo "needs python3" >&2; exit 2; }

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
reader=$(mktemp) python=$(mktemp)
trap 'rm -f "$reader" "$python"' EXIT

for _ in $(seq "$rounds"); do
  taskset -c "$core" "$bench" --benchmark_filter='LongValue/10000000$' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ {unit = $5; gsub(/"/, "", unit)
                        print $4 * (unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1)}' \
      >> "$reader"   # cpu_time, in ms
  taskset -c "$core" python3 -c '
import statistics, time
text = "".join(chr(ord("1") + i % 9) for i in range(10**7))
times = []
for _ in range(5):
    start = time.perf_counter()
    float(text)
    times.append((time.perf_counter() - start) * 1e3)
print(statistics.median(times))' >> "$python"
done
r=$(median < "$reader")
p=$(median < "$python")
echo "list reader, 10^7 digits: median $r ms"
echo "python3 float(), 10^7 digits: median $p ms ($(python3 --version 2>&1))"
awk -v r="$r" -v p="$p" 'BEGIN {printf "ratio reader / python: %.2f\n", r / p}'
