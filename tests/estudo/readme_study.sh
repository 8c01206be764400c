#!/usr/bin/env bash
# The README's worked study against the program: the command it shows is
# the one tools/readme_study_command.sh holds, and the summary it shows is
# what pluvo-estudo prints for it (tools/make_readme_study.sh rewrites it).
# Usage: readme_study.sh SOURCE_DIR PLUVO_ESTUDO
set -euo pipefail
root=$1 estudo=$(realpath "$2")
source "$root/tools/readme_study_command.sh"

shown=pluvo-estudo
for argument in "${readme_study[@]}"; do
  if [[ $argument == *" "* ]]; then
    shown+=" ${argument%%=*}=\"${argument#*=}\""
  else
    shown+=" $argument"
  fi
done
grep -qF -- "$shown" "$root/README.md" || { echo "the README does not show: $shown"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$estudo" "${readme_study[@]}" >printed.txt)
sed -n '/^<!-- resumo do estudo: início -->$/,/^<!-- resumo do estudo: fim -->$/p' \
  "$root/README.md" | sed '1,2d;$d' | sed '$d' >"$work/shown.txt"
if ! cmp -s "$work/printed.txt" "$work/shown.txt"; then
  echo "the README's summary is not what the program prints (run tools/make_readme_study.sh):"
  diff "$work/shown.txt" "$work/printed.txt" || true
  exit 1
fi
echo "the README's worked study: $(wc -l <"$work/printed.txt") lines as the program prints them"
