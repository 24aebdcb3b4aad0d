#!/usr/bin/env bash
# Under Xvfb with a window manager, a picture of the RAIS screen on the
# sample company, taken with ImageMagick's `import`.
#   scripts/screenshot_rais.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/files_captura_rais"
captura_exige files_captura_rais "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/rais.png" "$programa" "$pronto" 120
captura_janela "$saida/importa_rais.png" "$programa" "$pronto" 120 importa
