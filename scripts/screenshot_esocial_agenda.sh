#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on a private copy
# of the template database, pictures of the eSocial deadline screen
# "Agendamento de eventos": browsing the shipped rows (esocial_agenda.png)
# and editing the row of S2200 (esocial_agenda_edicao.png).
#   scripts/screenshot_esocial_agenda.sh [build folder] [output folder]
# CAPTURA_TELA chooses the first display tried (99 by default).
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/esocial_captura_agenda"
captura_exige esocial_captura_agenda "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" 0:esocial_agenda 1:esocial_agenda_edicao
