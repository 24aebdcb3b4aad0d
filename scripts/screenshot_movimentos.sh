#!/usr/bin/env bash
# Under Xvfb at 1366x768 with openbox, pictures of the monthly movements'
# screens on the sample company (the hours bank with a month filled from
# the shift, the salary correction with a raise calculated, the absences,
# the transport vouchers launched and the notices), taken with
# ImageMagick's import.
#   scripts/screenshot_movimentos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_movimentos"
captura_exige calculation_captura_movimentos "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" \
  "TFrmBancoHrs:banco_horas" \
  "TFrmCorrecaoSalario:correcao_salario" \
  "TFrmMovFaltas:faltas" \
  "TFrmControleValeTransp:vale_transporte" \
  "TFrmAvisoPrevio:aviso_previo"
