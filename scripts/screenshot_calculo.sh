#!/usr/bin/env bash
# Under Xvfb, a picture of the calculation screen after the monthly payroll
# of the sample company (January 2018): the employee list, the tabs and the
# result grid, taken with ImageMagick's `import`.
#   scripts/screenshot_calculo.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/calculation_captura_tela"
captura_exige calculation_captura_tela "$programa"
mkdir -p "$saida"
pronto="$(mktemp -u)"

captura_abre_tela 1400x820
captura_janela "$saida/calculo.png" "$programa" "$pronto" 120
