#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on a private copy
# of the template database, a picture of the eSocial pending-data manager
# after an analysis of the sample company: esocial_pendencia.png.
#   scripts/screenshot_esocial_pendencia.sh [build folder] [output folder]
# CAPTURA_TELA chooses the first display tried (99 by default).
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/esocial_captura_pendencias"
captura_exige esocial_captura_pendencias "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" 0:esocial_pendencia
