#!/usr/bin/env bash
# Under Xvfb with a window manager, pictures of the CAGED and DIRF screens on
# the sample company (taken with ImageMagick's `import`), and the first pages
# of the admissions and dismissals list and of an income statement (the PDFs
# turned into PNG by pdftoppm).
#   scripts/screenshot_caged_dirf.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/files_captura_caged"
captura_exige files_captura_caged "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
pronto="$(mktemp -u)"

QT_QPA_PLATFORM=offscreen "$programa" --relatorio "$saida/caged_relatorio.pdf"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$saida/caged_relatorio.pdf" "$saida/caged_relatorio"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/caged.png" "$programa" "$pronto" 120

# The DIRF screen and the first page of an income statement.
programa_dirf="$build/bin/files_captura_dirf"
captura_exige files_captura_dirf "$programa_dirf"
QT_QPA_PLATFORM=offscreen "$programa_dirf" --informe "$saida/dirf_informe.pdf"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$saida/dirf_informe.pdf" "$saida/dirf_informe"
captura_janela "$saida/dirf.png" "$programa_dirf" "$pronto" 120
