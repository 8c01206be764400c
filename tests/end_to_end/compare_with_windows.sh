#!/usr/bin/env bash
# Runs the Linux program and pluvo.exe under Wine on the same inputs, each in
# a fresh directory, and compares standard output, both result files, the
# exit status and the report up to its frame list, byte for byte.
# Usage: compare_with_windows.sh LINUX_PLUVO WINDOWS_PLUVO_EXE (the Windows
# build's test compare_with_native runs it)
# Wine is taken from WINE (default wine), with the caller's WINEPREFIX.
set -euo pipefail
if [ ! -x "$1" ]; then
  echo "skipped: no native program at $1 (build the check preset, or set PLUVO_NATIVE_BUILD)"
  [ -z "${CI:-}" ] || exit 1  # CI runs the comparison
  exit 0
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
wine=${WINE:-wine}
export WINEDEBUG=${WINEDEBUG:--all}

# Chosen inputs: special values, reading rules, failures and the two presets
# (realistic storms by the thousand are compare_storms.sh's).
inputs=(
  '0\n120 0 0 0\n10\n60\n10\n0\n'            # the worked example
  '0\r\n120,0,0,0\r\n10\r\n60\r\n7\r\n0\r\n' # CR LF line ends, rows past the end of the storm
  '0\n-3.5 0 15 1\n2\n45\n11\n0\n'           # negative k, n = 1
  '0\n1e300 0 0 1\n10\n1e-300\n3e-301\n0\n'  # extreme magnitudes
  '0\n5 0 0 1\n10\n0\n10\n0\n'               # zero duration: NaN rows
  '0\n120 0 0 0\n10\n60\n-10\n0\n'           # no rows
  '0\n120 0 0 0\n10\n1000\n1\n0\n'           # files of many holding buffers
  '0\n2*,3 1\n/\n,\n10\n0\n'                 # nulls and a slash
  '0\n120 0 0 0\n10\n60\n10\nfim\n'          # a bad final answer, after the files
  '7\n1 2 x 4\n'                             # a bad coefficient
  '1\n10\n60\n10\n0\n'                       # Tubarao
  '2\n10\n60\n10\n0\n'                       # Florianopolis
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {  # run DIRECTORY INPUT COMMAND...
  local dir=$1 input=$2
  shift 2
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && printf '%b' "$input" | "$@" >stdout 2>stderr) || status=$?
  echo "$status" >"$dir/status"
  # The frame list names addresses, which differ by platform.
  sed -n '1,/^Error termination. Backtrace:$/p' "$dir/stderr" >"$dir/report"
}

failures=0
for index in "${!inputs[@]}"; do
  input=${inputs[$index]}
  run "$scratch/$index/linux" "$input" "$linux"
  run "$scratch/$index/windows" "$input" "$wine" "$windows"
  for name in stdout status report pluvo.dat hietograma_pluvo.dat; do
    a=$scratch/$index/linux/$name
    b=$scratch/$index/windows/$name
    if [ -e "$a" ] || [ -e "$b" ]; then
      if ! cmp -s "$a" "$b"; then
        echo "differs: input $index ($(printf '%q' "$input")), $name"
        cmp "$a" "$b" || true
        failures=$((failures + 1))
      fi
    fi
  done
done

echo "compared ${#inputs[@]} inputs: $failures differences"
[ "$failures" -eq 0 ]
