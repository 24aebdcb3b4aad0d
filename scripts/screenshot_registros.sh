#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, a picture of each registry screen built from its
# declaration, each on a saved row:
#   indices.png, materiais.png, transporte.png, inss.png,
#   tab_salarios.png, anuenio.png, responsavel.png, contador.png, resp_arquivos.png,
#   lotacoes_trib.png, banco_agencia.png, banco_cheque.png,
#   departamento.png, notas_tomadoras.png, funcoes.png, cbo.png, sindicatos.png, municipios.png
#   eventos.png, eventos_modelo.png, horario.png, horario_intervalo.png, horario_grade.png,
#   horario_grade_semana.png, turnos.png, empresa_esocial.png, estabelecimento.png
#   scripts/screenshot_registros.sh [build folder] [output folder]
set -euo pipefail
comum="$(cd "$(dirname "$0")" && pwd)/captura_comum.sh"
# shellcheck source=scripts/captura_comum.sh
source "$comum"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/registros}"
programa="$build/bin/telas_mostra_cadastro"
captura_exige telas_mostra_cadastro "$programa"
captura_exige_ferramentas xvfb-run import openbox
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

xvfb-run -a -s "-screen 0 1366x768x24" bash -s -- "$trabalho" "$saida" "$programa" "$comum" <<'DENTRO'
set -euo pipefail
trabalho="$1"; saida="$2"; programa="$3"
source "$4"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$trabalho" HOME="$trabalho" LANG=pt_BR.UTF-8
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
sleep 1
for par in TFrmCadIndice:indices TFrmCadMateriais:materiais TFrmCadTransporte:transporte TFrmCadInss:inss \
    TFrmCadTabSalarios:tab_salarios TFrmCadAnuenio:anuenio TFrmCadResponsavel:responsavel \
    TFrmCadContador:contador TFrmCadRespArquivos:resp_arquivos TFrmCadLotacoesTrib:lotacoes_trib \
    TFrmCadBancoAgencia:banco_agencia TFrmCadBancoAgenciaCheque:banco_cheque \
    TFrmCadDepartamento:departamento TFrmCadNotasTomadoras:notas_tomadoras TFrmCadFuncoes:funcoes \
    TFrmCadCbo:cbo TFrmCadSindicatos:sindicatos TFrmCadMunicipios:municipios \
    TFrmCadEventos:eventos TFrmCadEventosModelo:eventos_modelo TFrmCadHorario:horario \
    TFrmCadHorarioPainel:horario_intervalo TFrmCadHorarioGrade:horario_grade \
    TFrmCadHorarioGradePainel:horario_grade_semana TFrmCadTurnos:turnos \
    TFrmCadEmpresa:empresa_esocial TFrmCadEstabelecimento:estabelecimento; do
  tela="${par%%:*}"; nome="${par##*:}"
  pronto="$trabalho/$nome.pronto"
  "$programa" "$pronto" "$tela" &
  pid=$!
  for _ in $(seq 200); do [ -s "$pronto" ] && break; sleep 0.1; done
  if [ ! -s "$pronto" ]; then
    captura_aborta "$pid"
    echo "a tela $tela não apareceu" >&2
    exit 1
  fi
  sleep 0.5
  import -window root -crop "$(cat "$pronto")" +repage "$saida/$nome.png"
  # Removing the geometry file ends the program by itself.
  captura_encerra "$pid" remove "$pronto" || true
  echo "Tela: $saida/$nome.png"
done
DENTRO
