#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the calculation
# screen's termination tab ("6 - Rescisão") of the sample company (January
# 2018) with a dismissal typed in: the reason, the dates and their
# proposals, the proportional-notice note, the print options and buttons.
#   scripts/screenshot_rescisao.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_tela"
captura_exige calculation_captura_tela "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/rescisao.png" "$programa" "$pronto" 120 6
