#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), pictures of what a
# clerk meets when a field refuses or fills a value: on the employee
# registry a 300-character name pasted (funcionario_nome_longo.png: the
# window keeps its size), a CPF box clicked towards its end and typed
# (funcionario_cpf_clique.png), the save refused from another tab for an
# e-mail without a domain (funcionario_email_recusado.png) and for a union
# code of no union (funcionario_sindicato_recusado.png), each box over the
# field's tab; and the calculation screen's termination tab after the notice
# date is typed and the payment date clicked (rescisao_clique.png: the
# departure, the notice days, the projection and the payment filled).
#   scripts/screenshot_recusas.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
funcionario="$build/bin/registries_mostra_funcionario"
calculo="$build/bin/calculation_captura_tela"
captura_exige "registries_mostra_funcionario calculation_captura_tela" "$funcionario" "$calculo"
captura_exige_ferramentas Xvfb openbox import
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
pronto="$(mktemp -u)"

captura_abre_tela 1366x768 openbox
captura_recortes "$funcionario" "$saida" longo:funcionario_nome_longo cpf:funcionario_cpf_clique \
  email:funcionario_email_recusado sindicato:funcionario_sindicato_recusado
captura_janela "$saida/rescisao_clique.png" "$calculo" "$pronto" 120 6 clique
