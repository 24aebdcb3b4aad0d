#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of "Lançamento de
# Médias Anuais" on an employee of the sample company with calculated and
# typed averages: the "Lista" tab and a new row on the "Dados" tab; and
# "Médias" on the same employee.
#   scripts/screenshot_medias.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_medias"
captura_exige calculation_captura_medias "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" lista:medias_lista dados:medias_dados medias:medias_anuais
