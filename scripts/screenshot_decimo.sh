#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the 13th-salary
# tabs of the calculation screen on the sample company: "3 - 1ª Parc 13º"
# after the first instalment of November 2018 and "4 - 2ª Parc 13º" after
# the second instalment of December 2018.
#   scripts/screenshot_decimo.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_decimo"
captura_exige calculation_captura_decimo "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" 1p:decimo_1p 2p:decimo_2p
