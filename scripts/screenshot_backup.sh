#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the "Backup"
# window after a backup of a copy of the template, taken with ImageMagick's
# `import`.
#   scripts/screenshot_backup.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/maintenance_captura_backup"
captura_exige maintenance_captura_backup "$programa"
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/backup.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 120
