#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the screen
# "Folha e recibo de pagamento" on the sample company's March 2024, and the
# first page of each of its documents (A4 and continuous-form slips, RPA and
# pro-labore receipts, analytic and synthetic sheets, cheques) turned into
# PNG by pdftoppm.
#   scripts/screenshot_recibos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_recibos"
captura_exige reports_captura_recibos "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
documentos="recibo_a4 recibo_lab2 recibo_rpa recibo_prolabore folha_analitica folha_sintetica cheques"
rm -f "$saida"/recibos_tela.png
for doc in $documentos; do rm -f "$saida/$doc".pdf "$saida/$doc"-*.png; done
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/recibos_tela.png" "$programa" "$pronto" "$saida"
for doc in $documentos; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/$doc.pdf" "$saida/$doc"
  ls "$saida/$doc"-*.png | sed 's/^/Página: /'
done
