#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the termination
# files' windows: the GRRF's collection-date dialog and the closing boxes of
# a written GRRF file and of a written unemployment-insurance file.
#   scripts/screenshot_grrf.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_data_grrf"
captura_exige calculation_captura_data_grrf "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" data:grrf_data_recolhimento mensagem:grrf_mensagem_final \
  seguro:seguro_desemprego_mensagem_final
