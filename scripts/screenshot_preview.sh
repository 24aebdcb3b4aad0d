#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the report
# preview window showing a rendered page of a fixture report, and that
# report's PDF turned into PNG by pdftoppm.
#   scripts/screenshot_preview.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_preview"
captura_exige reports_captura_preview "$programa"
captura_exige_ferramentas Xvfb openbox pdftoppm
mkdir -p "$saida"
rm -f "$saida/preview.png" "$saida/relatorio.pdf" "$saida"/relatorio-*.png
captura_abre_tela 1366x768 openbox
DISPLAY=":$tela" QT_QPA_PLATFORM=xcb "$programa" "$saida/preview.png" "$saida/relatorio.pdf"
pdftoppm -png -r 90 "$saida/relatorio.pdf" "$saida/relatorio"
echo "Janela: $saida/preview.png"
ls "$saida"/relatorio-*.png | sed 's/^/Página: /'
