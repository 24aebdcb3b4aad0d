#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on a private copy
# of the template database, pictures of the eSocial certificates screen on a
# saved A1 certificate: esocial_certificados_dados.png (page "Dados"),
# esocial_certificados_avancadas.png (page "Configurações avançadas") and
# esocial_certificados_enderecos.png (page "Endereços eSocial").
#   scripts/screenshot_esocial_certificados.sh [build folder] [output folder]
# CAPTURA_TELA chooses the first display tried (99 by default).
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/registries_mostra_esocial_certificados"
captura_exige registries_mostra_esocial_certificados "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" 0:esocial_certificados_dados 1:esocial_certificados_avancadas \
  2:esocial_certificados_enderecos
