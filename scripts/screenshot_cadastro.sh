#!/usr/bin/env bash
# Under Xvfb, a picture of a registry screen on the base registry form (the
# monthly indices, with its toolbar and status bar), taken with ImageMagick's
# import.
#   scripts/screenshot_cadastro.sh [build folder] [output file]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/cadastro.png}"
programa="$build/bin/telas_mostra_cadastro"
captura_exige telas_mostra_cadastro "$programa"
mkdir -p "$(dirname "$saida")"

captura_abre_tela 1024x768
captura_recortes "$programa" "$(dirname "$saida")" "TFrmCadIndice:$(basename "$saida" .png)"
