#!/usr/bin/env bash
# Regenerates docs/hietograma_exemplo.svg, the figure the README shows: the
# README's example session (generic coefficients k = 120, m = b = n = 0,
# 10 years, 60 minutes in steps of 10) run through pluvo, then pluvo-grafico
# at 120 mm, the width of a report's text column.
# Usage: tools/make_readme_figure.sh [BUILD_DIR] (default build/release, made
# here by the release preset when it is the default).
set -euo pipefail

source "$(dirname "$0")/readme_programs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && printf '0\n120 0 0 0\n10\n60\n10\n0\n' | "$build/driver/pluvo" >/dev/null &&
  "$build/grafico/pluvo-grafico" --largura=120)
mkdir -p "$root/docs"
cp "$work/hietograma_pluvo.svg" "$root/docs/hietograma_exemplo.svg"
echo "docs/hietograma_exemplo.svg: $(wc -c < "$root/docs/hietograma_exemplo.svg") bytes"
