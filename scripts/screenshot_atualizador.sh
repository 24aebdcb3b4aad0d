#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the "Atualizador
# de sistema" window during a slowed download from a private FTP server (the
# bar, the speed and the remaining time) and of the "Atualizador de
# relatórios" and "Atualizador de schema do E-Social" windows after a run,
# taken with ImageMagick's `import`.
#   scripts/screenshot_atualizador.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/maintenance_captura_atualizadores"
captura_exige maintenance_captura_atualizadores "$programa"
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/atualizador_exe.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 60 exe
captura_janela "$saida/atualizador_relatorios.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 60 relatorios
captura_janela "$saida/atualizador_schemas.png" env ZORV_FONTE="$raiz" "$programa" "$pronto" 60 schemas
