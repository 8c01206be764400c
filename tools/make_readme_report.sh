#!/usr/bin/env bash
# Regenerates docs/relatorio_exemplo.png, the first page of the report the
# README shows: its Tubarão session (25 years, 120 minutes in steps of 5) run
# through pluvo, then pluvo-grafico --relatorio, printed to A4 by headless
# Chromium and the first page drawn at 60 dpi by poppler's pdftoppm.
# Usage: tools/make_readme_report.sh [BUILD_DIR] (default build/release, made
# here by the release preset when it is the default).
set -euo pipefail

source "$(dirname "$0")/readme_programs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium's sandbox refuses root
(cd "$work" && printf '1\n25\n120\n5\n0\n' | "$build/driver/pluvo" >/dev/null &&
  "$build/grafico/pluvo-grafico" --relatorio --titulo="Tubarão, T = 25 anos" \
    --dado="Município=Tubarão (Vuxo, 2011)" --dado="Tempo de retorno=25 anos" &&
  chromium --headless --disable-gpu "${sandbox[@]}" --user-data-dir="$work/perfil" \
    --no-pdf-header-footer --print-to-pdf="$work/relatorio.pdf" \
    "file://$work/hietograma_pluvo.html" 2>/dev/null &&
  pdftoppm -r 60 -f 1 -l 1 -singlefile -png "$work/relatorio.pdf" "$work/pagina")
mkdir -p "$root/docs"
cp "$work/pagina.png" "$root/docs/relatorio_exemplo.png"
echo "docs/relatorio_exemplo.png: $(wc -c < "$root/docs/relatorio_exemplo.png") bytes"
