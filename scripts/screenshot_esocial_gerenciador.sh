#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on a private copy
# of the template database, pictures of the eSocial manager with the sample
# company's event rows: esocial_gerenciador_inicial.png ("Carga inicial",
# test environment) and esocial_gerenciador_eventos.png ("Eventos").
#   scripts/screenshot_esocial_gerenciador.sh [build folder] [output folder]
# CAPTURA_TELA chooses the first display tried (99 by default).
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/esocial_captura_gerenciador"
captura_exige esocial_captura_gerenciador "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" 2:esocial_gerenciador_inicial 3:esocial_gerenciador_eventos
