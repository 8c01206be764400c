#!/usr/bin/env bash
# Runs the realistic storms of pluvo_realistic_storms through the native
# program and through another build or run of it (pluvo.exe under Wine,
# pluvo.js under node, the native program on glibc's other pow), each storm
# in a fresh directory, and compares standard output, exit status and both
# result files byte for byte: the power is the program's own, so no byte may
# depend on the platform.
# Usage: compare_storms.sh GENERATOR NATIVE_PLUVO SLOTS COMMAND...
# The storms are shared among SLOTS runs at a time (a Wine or node start
# costs a tenth of a second or more); COMMAND is the other run's command,
# its paths absolute (each run starts in its own directory).
set -euo pipefail
generator=$1 native=$2 slots=$3
shift 3
for needed in "$generator" "$native"; do
  if [ ! -x "$needed" ]; then
    echo "skipped: no native program at $needed (build the check preset, or set PLUVO_NATIVE_BUILD)"
    [ -z "${CI:-}" ] || exit 1  # CI runs the comparison
    exit 0
  fi
done
native=$(realpath "$native")
export WINEDEBUG=${WINEDEBUG:--all}
mapfile -t storms < <("$generator")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {  # run DIRECTORY INPUT COMMAND...
  local dir=$1 input=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && printf '%b' "$input" | "$@" >stdout 2>stderr) || status=$?
  echo "$status" >"$dir/status"
}

differs() {  # differs DIRECTORY: whether the two runs left different bytes
  local name
  for name in stdout status pluvo.dat hietograma_pluvo.dat; do
    cmp -s "$1/native/$name" "$1/other/$name" || return 0
  done
  return 1
}

compare_share() {  # compare_share SLOT COMMAND...: every SLOTS-th storm
  local slot=$1 index dir
  shift
  for ((index = slot; index < ${#storms[@]}; index += slots)); do
    dir=$scratch/$slot
    run "$dir/native" "${storms[$index]}" "$native"
    run "$dir/other" "${storms[$index]}" "$@"
    # A Wine process started beside many others may now and then die at once
    # with no output: a difference counts when a second run gives it again.
    if differs "$dir" && { run "$dir/other" "${storms[$index]}" "$@" && differs "$dir"; }; then
      echo "$index" >>"$scratch/differences"
      if [ "$(wc -l <"$scratch/differences")" -le 10 ]; then
        echo "differs: storm $index: ${storms[$index]}"
        for name in stdout status pluvo.dat hietograma_pluvo.dat; do
          cmp "$dir/native/$name" "$dir/other/$name" 2>&1 || true
        done
      fi
    fi
  done
}

touch "$scratch/differences"
shares=()
for ((slot = 0; slot < slots; ++slot)); do
  compare_share "$slot" "$@" &
  shares+=($!)
done
for share in "${shares[@]}"; do
  wait "$share" || { echo "a share of the storms stopped short"; exit 1; }
done
differences=$(wc -l <"$scratch/differences")
echo "compared ${#storms[@]} storms in $SECONDS s over $slots runs at a time: $differences differences"
[ "$differences" -eq 0 ]
