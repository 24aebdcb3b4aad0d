#!/usr/bin/env bash
# Under Xvfb at 1366x768 with openbox, pictures of the registration-data
# check screen on the sample company: the employees waiting for the check,
# and the same list after a result file with some items refused (red rows,
# the history of the current employee), taken with ImageMagick's import.
#   scripts/screenshot_qualificacao.sh [build folder] [output folder]
# CAPTURA_TELA picks the first display number tried (default 99).
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/esocial_captura_qualificacao"
captura_exige esocial_captura_qualificacao "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" \
  "inicial:qualificacao" \
  "retorno:qualificacao_retorno"
