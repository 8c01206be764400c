#!/usr/bin/env bash
# Runs the Linux program and pluvo.exe under Wine on the same inputs, each in
# a fresh directory, and compares standard output, both result files, the
# exit status and the report up to its frame list, byte for byte; then
# pluvo-grafico and pluvo-estudo against their .exe, with accented titles,
# names and folders, and compares every file each wrote (its name too), its
# messages and its status.
# Usage: compare_with_windows.sh LINUX_PLUVO WINDOWS_PLUVO_EXE LINUX_GRAFICO
# WINDOWS_GRAFICO_EXE LINUX_ESTUDO WINDOWS_ESTUDO_EXE (the Windows build's test
# compare_with_native runs it)
# Wine is taken from WINE (default wine), with the caller's WINEPREFIX.
set -euo pipefail
if [ ! -x "$1" ] || [ ! -x "$3" ] || [ ! -x "$5" ]; then
  echo "skipped: no native programs at $1, $3 and $5 (build the check preset, or set PLUVO_NATIVE_BUILD)"
  [ -z "${CI:-}" ] || exit 1  # CI runs the comparison
  exit 0
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
linux_grafico=$(realpath "$3")
windows_grafico=$(realpath "$4")
linux_estudo=$(realpath "$5")
windows_estudo=$(realpath "$6")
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

# pluvo-grafico: each case's arguments, one a line, on the native pluvo's
# tables of Tubarão, 25 years, 120 minutes in steps of 5, kept under accented
# names in an accented folder. Every text that reaches an output or a message
# holds accents: the title, the results' name, the output folder, the inputs'
# paths, a missing input, a refused name.
entradas='Entradas de Tubarão'
curva="$entradas/curva ção.dat"
hietograma="$entradas/hietograma ção.dat"
tabela="$entradas/intensidades de Tubarão.txt"
grafico_cases=(
  "--csv\n--swmm\n--relatorio\n--titulo=Tubarão, T = 25 anos — galeria\n--nome=galeria_ção\n--saida=Saída ção\n$curva\n$hietograma"
  "--relatorio\n--titulo=Precipitação (mm) à noite\n--dado=Região=Florianópolis — ilha\n$curva\n$hietograma"
  "--csv\n--nome=Tubarão\n$entradas/nenhum ção.dat\n$hietograma"
  "--nome=obra/ção\n$curva\n$hietograma"
)

grafico_run() {  # grafico_run DIRECTORY ARGUMENTS COMMAND...
  local dir=$1 arguments=$2
  shift 2
  mkdir -p "$dir/$entradas" "$dir/Saída ção"
  (cd "$dir" && printf '1\n25\n120\n5\n0\n' | "$linux" >/dev/null &&
    mv pluvo.dat "$curva" && mv hietograma_pluvo.dat "$hietograma")
  # A published intensity table (the README's, Tubarão's set), for a fit.
  printf '%s\n' '# Tubarão, i em mm/h' 'min;2;10;100' '5;121,31;165,77;259,13' \
    '10;101,40;138,57;216,60' '30;63,38;86,60;135,37' '60;42,20;57,66;90,13' \
    '240;15,97;21,82;34,11' '1440;4,02;5,49;8,58' >"$dir/$tabela"
  local words=()
  mapfile -t words < <(printf '%b\n' "$arguments")
  local status=0
  (cd "$dir" && "$@" "${words[@]}" </dev/null >../"$(basename "$dir")".stdout \
    2>../"$(basename "$dir")".stderr) || status=$?
  echo "$status" >"$dir.status"
}

# Messages are text: on Windows their lines end in CR LF.
without_cr() { tr -d '\r' <"$1" >"$1.lf" && mv "$1.lf" "$1"; }

# compare_cases PROGRAM LINUX WINDOWS CASE...: each case through both builds,
# in folders of their own; messages, status and every file (its name too).
compare_cases() {
  local program=$1 linux_program=$2 windows_program=$3
  shift 3
  local index=0 arguments case
  for arguments in "$@"; do
    case=$scratch/$program-$index
    grafico_run "$case/linux" "$arguments" "$linux_program"
    grafico_run "$case/windows" "$arguments" "$wine" "$windows_program"
    without_cr "$case/windows.stdout"
    without_cr "$case/windows.stderr"
    for name in stdout stderr status; do
      if ! cmp -s "$case/linux.$name" "$case/windows.$name"; then
        echo "differs: $program case $index ($(printf '%q' "$arguments")), $name"
        diff "$case/linux.$name" "$case/windows.$name" || true
        failures=$((failures + 1))
      fi
    done
    if ! diff -r "$case/linux" "$case/windows" >/dev/null; then
      echo "differs: $program case $index ($(printf '%q' "$arguments")), its files"
      diff -r "$case/linux" "$case/windows" | head -20 || true
      failures=$((failures + 1))
    fi
    index=$((index + 1))
  done
}

# pluvo-estudo: a study under an accented prefix, folder and source, every
# output asked for; a fit of a table under an accented name.
estudo_cases=(
  "--municipio=tubarao\n--tr=2 25\n--duracao=60\n--intervalo=10\n--nome=Galeria_ção\n--saida=Saída ção\n--fonte=Prefeitura de Tubarão — 2024\n--csv\n--swmm\n--relatorio"
  "--ajustar=$tabela\n--relatorio\n--nome=Ajuste_ção\n--saida=Saída ção"
)

compare_cases pluvo-grafico "$linux_grafico" "$windows_grafico" "${grafico_cases[@]}"
compare_cases pluvo-estudo "$linux_estudo" "$windows_estudo" "${estudo_cases[@]}"

# The first case must have drawn, under its accented names, with its title:
# two failures alike would compare the same.
first=$scratch/pluvo-grafico-0/linux
if [ "$(cat "$first.status")" != 0 ] ||
  ! grep -q 'Tubarão, T = 25 anos — galeria' "$first/Saída ção/galeria_ção.svg"; then
  echo "the native pluvo-grafico did not draw the first case: $(cat "$first.stderr")"
  failures=$((failures + 1))
fi
study=$scratch/pluvo-estudo-0/linux
if [ "$(cat "$study.status")" != 0 ] || [ ! -f "$study/Saída ção/Galeria_ção_T25_D60.svg" ]; then
  echo "the native pluvo-estudo did not make the study: $(cat "$study.stderr")"
  failures=$((failures + 1))
fi
fit=$scratch/pluvo-estudo-1/linux
if [ "$(cat "$fit.status")" != 0 ] || [ ! -f "$fit/Saída ção/Ajuste_ção_ajuste.html" ]; then
  echo "the native pluvo-estudo did not fit the table: $(cat "$fit.stderr")"
  failures=$((failures + 1))
fi

echo "compared ${#inputs[@]} inputs, ${#grafico_cases[@]} pluvo-grafico runs and" \
  "${#estudo_cases[@]} pluvo-estudo runs: $failures differences"
[ "$failures" -eq 0 ]
