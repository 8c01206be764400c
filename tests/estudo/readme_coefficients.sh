#!/usr/bin/env bash
# The README's examples of the engineer's own coefficients against the
# program: in its section "Seus coeficientes", each command shown (a line
# indented by four blanks) is run in a fresh folder, and the text block after
# it must be what the program writes: its standard error when the block holds
# the check's lines, else its standard output. A block after a line naming
# `tubarao.txt` is that file, written into the folder first.
# Usage: readme_coefficients.sh SOURCE_DIR PLUVO_ESTUDO
set -euo pipefail
root=$1 estudo=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$estudo" "$work/bin/pluvo-estudo"

section=$(sed -n '/^## Seus coeficientes$/,/^## [^S]/p' "$root/README.md")
[[ -n $section ]] || { echo "the README has no section Seus coeficientes"; exit 1; }

command="" previous="" in_block=0 block="" examples=0
check_block() {
  if [[ -z $command ]]; then
    if [[ $previous == *'`tubarao.txt`'* ]]; then printf '%s' "$block" >"$work/run/tubarao.txt"; fi
    return
  fi
  local out err
  out=$(cd "$work/run" && PATH="$work/bin:$PATH" eval "$command" 2>"$work/err.txt") || true
  err=$(cat "$work/err.txt")
  local printed=$out
  [[ $block == conferência:* ]] && printed=$err
  if [[ "$printed" != "${block%$'\n'}" ]]; then
    echo "the README shows for: $command"
    diff <(printf '%s\n' "${block%$'\n'}") <(printf '%s\n' "$printed") || true
    exit 1
  fi
  examples=$((examples + 1))
  command=""
}

mkdir "$work/run"
while IFS= read -r line; do
  if ((in_block)); then
    if [[ $line == '```' ]]; then
      in_block=0
      check_block
    else
      block+="$line"$'\n'
    fi
  elif [[ $line == '```text' ]]; then
    in_block=1 block=""
  elif [[ $line == '    pluvo-estudo '* ]]; then
    command=${line#    }
  elif [[ -n $line ]]; then
    previous=$line
  fi
done <<<"$section"
((examples >= 5)) || { echo "only $examples examples found in Seus coeficientes"; exit 1; }
echo "Seus coeficientes: $examples examples as the program writes them"
