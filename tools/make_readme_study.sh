#!/usr/bin/env bash
# Rewrites the README's worked study: its command run by pluvo-estudo in a
# fresh folder, and the summary the program printed put between the
# README's two marks. tests/estudo checks that they still agree.
# Usage: tools/make_readme_study.sh [BUILD_DIR] (default build/release, made
# here by the release preset when it is the default).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
if [ $# -eq 0 ]; then
  (cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target pluvo-estudo >/dev/null)
fi
build=$(cd "$build" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tools/readme_study_command.sh"
(cd "$work" && "$build/estudo/pluvo-estudo" "${readme_study[@]}" >"$work/resumo.txt")
python3 - "$root/README.md" "$work/resumo.txt" <<'PYTHON'
import sys
readme, summary = sys.argv[1], open(sys.argv[2], encoding="utf-8").read()
text = open(readme, encoding="utf-8").read()
start, end = "<!-- resumo do estudo: início -->\n", "<!-- resumo do estudo: fim -->\n"
before, rest = text.split(start)
_, after = rest.split(end)
block = "```text\n" + summary + "```\n"
open(readme, "w", encoding="utf-8").write(before + start + block + end + after)
PYTHON
echo "README.md: the worked study's summary, $(wc -l <"$work/resumo.txt") lines"
