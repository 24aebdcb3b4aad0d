#!/usr/bin/env bash
# Under Xvfb, a picture of the report preview window showing a rendered page
# of a fixture report, and that report's PDF turned into PNG by pdftoppm.
#   scripts/screenshot_preview.sh [build folder] [output folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_preview"
if [ ! -x "$programa" ]; then
  echo "Falta $programa (ninja -C $build reports_captura_preview)." >&2
  exit 1
fi
mkdir -p "$saida"
rm -f "$saida/preview.png" "$saida/relatorio.pdf" "$saida"/relatorio-*.png
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$programa" "$saida/preview.png" "$saida/relatorio.pdf"
pdftoppm -png -r 90 "$saida/relatorio.pdf" "$saida/relatorio"
echo "Janela: $saida/preview.png"
ls "$saida"/relatorio-*.png | sed 's/^/Página: /'
