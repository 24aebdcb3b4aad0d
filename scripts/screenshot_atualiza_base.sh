#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the "Atualiza base
# de dados" window after a run of schema scripts from a private MariaDB server
# (one that ends well, one that stops at a failing statement), and the main
# window after a check that found nothing to do, taken with ImageMagick's
# `import`.
#   scripts/screenshot_atualiza_base.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/maintenance_captura_atualiza_base"
captura_exige maintenance_captura_atualiza_base "$programa"
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
for modo in ok erro; do
  captura_janela "$saida/atualiza_base_$modo.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 20 "$modo"
done

# The main window after a check that found nothing to do.
principal="$build/bin/maintenance_captura_principal_atualizacao"
if [ -x "$principal" ]; then
  captura_janela "$saida/principal_atualizacao.png" env ZORV_FONTE="$raiz" "$principal" "$pronto" 20
fi
