#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the screens
# "Ficha financeira e líquidos", "Evolução salarial", "Folha de ponto e
# etiqueta para cartão ponto", "Quadro de horário", "Aniversariantes" and
# "Relatório personalizado" (the filter, and the merge screen after merging
# a document written here) on the sample company's April 2024, and the
# first page of each of their documents (and of the eSocial page's
# "Relatório ficha conferência") turned into PNG by pdftoppm.
#   scripts/screenshot_listas.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/reports_captura_listas"
captura_exige reports_captura_listas "$programa"
captura_exige_ferramentas Xvfb openbox import pdftoppm
mkdir -p "$saida"
documentos="ficha_financeira liquidos cargos_salarios ficha_conferencia evolucao_salarial folha_ponto etiqueta_cartao quadro_horario aniversariantes"
for doc in $documentos; do rm -f "$saida/$doc".pdf "$saida/$doc"-*.png; done
pronto="$(mktemp -u)"

# The clerk's document of the merge screen (python3-docx).
documento="$saida/Contrato.docx"
rm -f "$saida"/Contrato*.docx
/usr/bin/python3 - "$documento" <<'PY'
import sys, docx
d = docx.Document()
p = d.add_paragraph("Contrato de trabalho de ")
p.add_run("#FUNC_").bold = True
p.add_run("NOME").bold = True
p.add_run(", admitido em #FUNC_DT_ADMISSAO, na função #FUNC_FUNCAO.")
d.add_paragraph("#RAZAO_SOCIAL, #CIDADE, #DT_EMISSAO.")
d.save(sys.argv[1])
PY

captura_abre_tela 1366x768 openbox
for tela_nome in ficha evolucao ponto quadro aniversarios filtro mala; do
  ZORV_MALA_DOCUMENTO="$documento" captura_janela "$saida/listas_${tela_nome}.png" "$programa" "$pronto" "$tela_nome" "$saida"
done
for doc in $documentos; do
  pdftoppm -png -r 90 -f 1 -l 1 "$saida/$doc.pdf" "$saida/$doc"
  ls "$saida/$doc"-*.png | sed 's/^/Página: /'
done
