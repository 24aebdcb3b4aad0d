#!/usr/bin/env bash
# Under Xvfb with a window manager, a picture of the government file screen
# "Geração de arquivo para SEFIP" on the sample company, and of its notice
# for a competence of the FGTS Digital (12/2026), and of its list of the
# responsible persons offering the company's own, taken with ImageMagick's
# `import`.
#   scripts/screenshot_arquivos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/files_captura_sefip"
captura_exige files_captura_sefip "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/sefip.png" "$programa" "$pronto" 120
captura_janela "$saida/sefip_aviso_fgts_digital.png" "$programa" "$pronto" 120 aviso
captura_janela "$saida/sefip_responsaveis.png" "$programa" "$pronto" 120 responsaveis
