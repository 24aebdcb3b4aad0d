#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of each employee
# document screen on the sample company's March 2024 ("Relatório Médias
# Salariais", "Relatórios salários contribuição AAS e PPP", "Recibos de vale
# refeição e cesta básica", "Relatórios de Vale Transporte"), and the first
# page of the document each prints for the first employee, turned into PNG
# by pdftoppm, with the PPP form, the transport-voucher request and the
# waiver.
#   scripts/screenshot_pessoais.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_pessoais"
captura_exige reports_captura_pessoais "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
telas="medias contribuicao vale vt"
for t in $telas ppp pedido_vt nao_beneficiario_vt; do
  rm -f "$saida/pessoais_$t".pdf "$saida/pessoais_$t"-*.png "$saida/pessoais_${t}_tela.png"
done
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
for t in $telas; do
  captura_janela "$saida/pessoais_${t}_tela.png" "$programa" "$t" "$pronto" "$saida"
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/pessoais_$t.pdf" "$saida/pessoais_$t"
  ls "$saida/pessoais_$t"-*.png | sed 's/^/Página: /'
done
# The PPP form, the voucher request and the waiver.
for doc in ppp pedido_vt nao_beneficiario_vt; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/pessoais_$doc.pdf" "$saida/pessoais_$doc"
  ls "$saida/pessoais_$doc"-*.png | sed 's/^/Página: /'
done
