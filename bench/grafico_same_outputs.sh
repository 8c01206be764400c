#!/usr/bin/env bash
# Two builds of pluvo-grafico on the same tables: every option set on five
# storms, and broken copies of the largest, each run's exit status, standard
# error and every file it leaves compared with cmp. For a change meant to
# leave every byte as it was (a faster pass, a faster digit conversion).
# Usage: bench/grafico_same_outputs.sh PLUVO PLUVO_GRAFICO OTHER_PLUVO_GRAFICO
#   WORKDIR the scratch folder's parent (default /dev/shm).
set -euo pipefail

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
pluvo=$(absolute "$1")
grafico=$(absolute "$2")
other=$(absolute "$3")
for program in "$pluvo" "$grafico" "$other"; do
  [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done
work=$(mktemp -d "${WORKDIR:-/dev/shm}/pluvo-grafico-same-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Storms as the dialogue takes them: city (0 the generic coefficients, then
# k m b n), return period, duration and step in minutes.
storms=(
  "1 10 60 10"
  "2 25 120 5"
  "0 1200 0.15 12 0.8 10 60 0.5"
  "0 120 0 0 0 10 100000 1"
  "0 850 0.2 10 0.75 50 150000 0.5"
)
option_sets=(
  ""
  "--csv"
  "--planilha=en --xlsx"
  "--swmm"
  "--relatorio --tabela=completa"
  "--csv --swmm --relatorio"
  "--xlsx --swmm --nome=chuva --titulo=Teste --largura=200"
)

runs=0
refused=0
compare() {  # compare TABLE_DIR OPTIONS...: both programs on one folder's tables
  local tables=$1
  shift
  local program side
  for side in a b; do
    program=$grafico
    [ "$side" = b ] && program=$other
    rm -rf "$work/$side" && mkdir "$work/$side"
    set +e
    (cd "$tables" && "$program" "$@" -o "$work/$side" pluvo.dat hietograma_pluvo.dat \
      > "$work/$side.out" 2> "$work/$side.err")
    echo $? > "$work/$side.status"
    set -e
  done
  cmp "$work/a.status" "$work/b.status"
  cmp "$work/a.out" "$work/b.out"
  cmp "$work/a.err" "$work/b.err"
  diff <(cd "$work/a" && ls) <(cd "$work/b" && ls)
  for file in "$work"/a/*; do
    [ -e "$file" ] || continue
    cmp "$file" "$work/b/${file##*/}"
  done
  runs=$((runs + 1))
  [ "$(cat "$work/a.status")" = 0 ] || refused=$((refused + 1))
}

i=0
for storm in "${storms[@]}"; do
  i=$((i + 1))
  mkdir -p "$work/storm$i"
  (cd "$work/storm$i" && printf '%s\n' $storm 0 | "$pluvo" > /dev/null)
  for options in "${option_sets[@]}"; do
    # shellcheck disable=SC2086
    compare "$work/storm$i" $options
  done
done

# Broken copies of the largest storm: a field that does not read, a NaN
# depth, a time off its step, an infinite value, a cut last record.
largest="$work/storm$i"
broken() {  # broken NAME LINE FIELD TEXT: the FIELD-th field of LINE replaced
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$largest/pluvo.dat" "$dir/"
  awk -v line="$2" -v field="$3" -v text="$4" 'NR == line {
      value = sprintf("%25s", text)
      if (field == 1) $0 = " " value substr($0, 27); else $0 = substr($0, 1, 27) value substr($0, 53)
    } { print }' ORS='\n' "$largest/hietograma_pluvo.dat" > "$dir/hietograma_pluvo.dat"
}
broken bad_field 70001 2 "0.5x0000000000000000"
broken nan_depth 120000 2 "NaN"
broken off_step 90000 1 "44999.700000000000"
broken infinite 3 2 "Infinity"
mkdir -p "$work/cut"
cp "$largest/pluvo.dat" "$work/cut/"
head -c -20 "$largest/hietograma_pluvo.dat" > "$work/cut/hietograma_pluvo.dat"
for dir in bad_field nan_depth off_step infinite cut; do
  for options in "" "--csv" "--swmm" "--csv --swmm --relatorio"; do
    # shellcheck disable=SC2086
    compare "$work/$dir" $options
  done
done
echo "same status, output, errors and files in $runs runs ($refused of them refused or failed)"
