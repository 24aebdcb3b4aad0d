#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the calculation
# screen's vacation tab after a vacation of the sample company was
# calculated, taken with ImageMagick's `import`.
#   scripts/screenshot_ferias.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_ferias"
captura_exige calculation_captura_ferias "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/ferias.png" "$programa" "$pronto" 120
