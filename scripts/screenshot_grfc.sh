#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), the FGTS termination guide
# ("GRFC") of two dismissals of the sample company with 20,000.00 on the
# FGTS account, written to PDF and turned into PNG by pdftoppm: one in
# November 2019 (the fine and, apart, the employer's LC 110/2001
# contribution) and one in June 2024 (the fine alone).
#   scripts/screenshot_grfc.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_grfc"
captura_exige calculation_captura_grfc "$programa"
captura_exige_ferramentas Xvfb openbox pdftoppm
mkdir -p "$saida"
rm -f "$saida"/grfc_2019.pdf "$saida"/grfc_2024.pdf "$saida"/grfc_20*-*.png
captura_abre_tela 1366x768 openbox
DISPLAY=":$tela" QT_QPA_PLATFORM=xcb "$programa" "$saida"
for ano in 2019 2024; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/grfc_$ano.pdf" "$saida/grfc_$ano"
  ls "$saida/grfc_$ano"-*.png | sed 's/^/Página: /'
done
