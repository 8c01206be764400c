#!/usr/bin/env bash
# The realistic storms of pluvo_realistic_storms through the console and
# through pluvo-estudo --metodo=huff4 with the same numbers as options, each
# storm in a fresh folder: the study's two tables of the storm must be the
# console's two result files, byte for byte.
# Usage: compare_console.sh GENERATOR PLUVO PLUVO_ESTUDO SLOTS
set -euo pipefail
generator=$1 pluvo=$(realpath "$2") estudo=$(realpath "$3") slots=$4
mapfile -t storms < <("$generator")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The console's answers ("0\nk m b n\nT\nD\nstep\n0\n", or a built-in set's
# choice in place of the first two lines) as the study's options.
options_of() {
  local -a answers
  IFS=$'\n' read -r -d '' -a answers < <(printf '%b' "$1") || true
  local -a options=(--metodo=huff4)
  local next=1
  case ${answers[0]} in
    1) options+=(--municipio=tubarao) ;;
    2) options+=(--municipio=florianopolis) ;;
    0)
      local -a k_m_b_n
      read -r -a k_m_b_n <<<"${answers[1]}"
      options+=("--k=${k_m_b_n[0]}" "--m=${k_m_b_n[1]}" "--b=${k_m_b_n[2]}" "--n=${k_m_b_n[3]}")
      next=2
      ;;
  esac
  options+=("--tr=${answers[next]}" "--duracao=${answers[next + 1]}" "--intervalo=${answers[next + 2]}")
  printf '%s\n' "${options[@]}"
  # The study's names of the storm's two files.
  echo "T${answers[next]}_D${answers[next + 1]}"
}

compare_share() {  # compare_share SLOT: every SLOTS-th storm
  local slot=$1 index dir stem
  local -a lines
  for ((index = slot; index < ${#storms[@]}; index += slots)); do
    dir=$scratch/$slot
    rm -rf "$dir" && mkdir -p "$dir/console" "$dir/estudo"
    mapfile -t lines < <(options_of "${storms[$index]}")
    stem=${lines[-1]}
    unset 'lines[-1]'
    (cd "$dir/console" && printf '%b' "${storms[$index]}" | "$pluvo" >/dev/null 2>&1) || true
    local status=0
    (cd "$dir/estudo" && "$estudo" "${lines[@]}" >stdout 2>stderr) || status=$?
    if [ "$status" -ne 0 ] ||
      ! cmp -s "$dir/console/pluvo.dat" "$dir/estudo/${stem}_curva.dat" ||
      ! cmp -s "$dir/console/hietograma_pluvo.dat" "$dir/estudo/${stem}_hietograma.dat"; then
      echo "$index" >>"$scratch/differences"
      if [ "$(wc -l <"$scratch/differences")" -le 10 ]; then
        echo "differs: storm $index: ${storms[$index]} as ${lines[*]} (status $status)"
        cat "$dir/estudo/stderr"
        cmp "$dir/console/pluvo.dat" "$dir/estudo/${stem}_curva.dat" 2>&1 || true
        cmp "$dir/console/hietograma_pluvo.dat" "$dir/estudo/${stem}_hietograma.dat" 2>&1 || true
      fi
    fi
  done
}

touch "$scratch/differences"
shares=()
for ((slot = 0; slot < slots; ++slot)); do
  compare_share "$slot" &
  shares+=($!)
done
for share in "${shares[@]}"; do
  wait "$share" || { echo "a share of the storms stopped short"; exit 1; }
done
differences=$(wc -l <"$scratch/differences")
echo "compared ${#storms[@]} storms over $slots runs at a time: $differences differences"
[ "$differences" -eq 0 ]
