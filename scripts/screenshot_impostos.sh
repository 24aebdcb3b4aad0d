#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the screens
# "INSS movimento 03/2024" (slip, conference and the notice before the
# slip of a competence from 03/2024 on), "Impressão do DARF do
# IRRF", "Impressão do DARF do PIS" and "Relatórios Provisões de Férias e
# 13º " on the sample company's March and April 2024, and the first page
# of each of their documents turned into PNG by pdftoppm.
#   scripts/screenshot_impostos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_impostos"
captura_exige reports_captura_impostos "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
documentos="gps conferencia_inss conferencia_inss_resumo darf_irrf darf_pis provisao_ferias provisao_decimo vencimento_ferias"
for doc in $documentos; do rm -f "$saida/$doc".pdf "$saida/$doc"-*.png; done
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
for tela_nome in inss conferencia aviso_gps irrf pis provisao; do
  captura_janela "$saida/impostos_${tela_nome}.png" "$programa" "$pronto" "$tela_nome" "$saida"
done
for doc in $documentos; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/$doc.pdf" "$saida/$doc"
  ls "$saida/$doc"-*.png | sed 's/^/Página: /'
done
