#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of Mudalor's
# window after a run over a small staging database, taken with
# ImageMagick's `import`.
#   scripts/screenshot_mudalor.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/converter_captura_tela"
captura_exige converter_captura_tela "$programa"
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/mudalor.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 120
