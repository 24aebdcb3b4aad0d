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
rm -f "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1024x768
DISPLAY=":$tela" QT_QPA_PLATFORM=xcb "$programa" "$pronto" &
pid=$!
for _ in $(seq 200); do [ -s "$pronto" ] && break; sleep 0.1; done
[ -s "$pronto" ] || { echo "A tela não apareceu." >&2; captura_aborta "$pid"; exit 1; }

geometria="$(cat "$pronto")"
DISPLAY=":$tela" import -window root -crop "$geometria" +repage "$saida"
# Removing the geometry file ends the program by itself.
captura_encerra "$pid" remove "$pronto" || true
echo "Tela: $saida ($geometria)"
