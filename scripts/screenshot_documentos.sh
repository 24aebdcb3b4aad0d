#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the screen
# "Relatórios de admissão, demissão e declarações" on the sample company's
# March 2024, and the first page of some of its documents (experience
# contract, NIS registration form, work-card label, register sheet) turned
# into PNG by pdftoppm.
#   scripts/screenshot_documentos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_documentos"
captura_exige reports_captura_documentos "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
documentos="contrato_experiencia dcn etiqueta_ctps ficha_frente"
rm -f "$saida"/documentos_tela.png
for doc in $documentos; do rm -f "$saida/$doc".pdf "$saida/$doc"-*.png; done
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_janela "$saida/documentos_tela.png" "$programa" "$pronto" "$saida"
for doc in $documentos; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/$doc.pdf" "$saida/$doc"
  ls "$saida/$doc"-*.png | sed 's/^/Página: /'
done
