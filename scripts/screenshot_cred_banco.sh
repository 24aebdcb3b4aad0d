#!/usr/bin/env bash
# Under Xvfb with a window manager, pictures of the screen "Pagamento e
# crédito bancário" (its two pages), taken with ImageMagick's `import`.
#   scripts/screenshot_cred_banco.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/files_captura_cred_banco"
captura_exige files_captura_cred_banco "$programa"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/cred_banco_relatorio.png" "$programa" "$pronto" 0 120
captura_janela "$saida/cred_banco_arquivo.png" "$programa" "$pronto" 1 120
