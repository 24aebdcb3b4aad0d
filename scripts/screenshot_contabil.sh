#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database with a small chart of accounts, a picture of each
# accounting screen:
#   contabilizacao.png, integracao.png, contas_lista.png, contas_dados.png,
#   planos.png
#   scripts/screenshot_contabil.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/contabil}"
programa="$build/bin/files_captura_contabil"
captura_exige files_captura_contabil "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" gera:contabilizacao integ:integracao contas:contas_lista contas/0:contas_dados \
    planos:planos
