#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, a picture of each registry screen built from its
# declaration, each on a saved row:
#   indices.png, materiais.png, transporte.png, inss.png,
#   tab_salarios.png, anuenio.png, responsavel.png, contador.png, resp_arquivos.png,
#   lotacoes_trib.png, banco_agencia.png, banco_cheque.png,
#   departamento.png, notas_tomadoras.png, funcoes.png, cbo.png, sindicatos.png, municipios.png
#   eventos.png, eventos_modelo.png, eventos_incidencias.png,
#   eventos_natureza_lista.png (the eSocial nature's drop-down open), eventos_natureza.png (a nature
#   chosen there with a click and saved), eventos_natureza_recusada.png (a code of no nature refused
#   by the save, naming the field), eventos_codigo_recusado.png (a field of the termination form typed
#   "66..1" refused by the save, naming the field), horario.png, horario_intervalo.png,
#   horario_grade.png, horario_grade_dia.png, horario_grade_semana.png, turnos.png,
#   nat_rubricas.png, nat_rubricas_dados.png,
#   empresa_esocial.png, empresa_complementares.png, empresa_orgao_publico.png (the subteto in reais),
#   empresa_contabilidade.png, empresa_fiscal.png,
#   estabelecimento.png (phones stored as digits), estabelecimento_complementares.png, estabelecimento_folha.png,
#   localizar.png (the search dialog over the monthly indices)
#   ("Tela/N" shows the screen on its page N)
#   scripts/screenshot_registros.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/registros}"
programa="$build/bin/telas_mostra_cadastro"
captura_exige telas_mostra_cadastro "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" TFrmCadIndice:indices TFrmCadMateriais:materiais TFrmCadTransporte:transporte TFrmCadInss:inss \
    TFrmCadTabSalarios:tab_salarios TFrmCadAnuenio:anuenio TFrmCadResponsavel:responsavel \
    TFrmCadContador:contador TFrmCadRespArquivos:resp_arquivos TFrmCadLotacoesTrib:lotacoes_trib \
    TFrmCadBancoAgencia:banco_agencia TFrmCadBancoAgenciaCheque:banco_cheque \
    TFrmCadDepartamento:departamento TFrmCadNotasTomadoras:notas_tomadoras TFrmCadFuncoes:funcoes \
    TFrmCadCbo:cbo TFrmCadSindicatos:sindicatos TFrmCadMunicipios:municipios \
    TFrmCadEventos:eventos TFrmCadEventosModelo:eventos_modelo TFrmCadEventosPainel:eventos_incidencias \
    TFrmCadEventosLista:eventos_natureza_lista TFrmCadEventosEscolha:eventos_natureza \
    TFrmCadEventosRecusa:eventos_natureza_recusada TFrmCadEventosCodigo:eventos_codigo_recusado \
    TFrmCadHorario:horario \
    TFrmCadHorarioPainel:horario_intervalo TFrmCadHorarioGrade:horario_grade \
    TFrmCadHorarioGradePainel:horario_grade_dia TFrmCadHorarioGradeSemana:horario_grade_semana TFrmCadTurnos:turnos \
    TFrmCadNatRubricas:nat_rubricas TFrmCadNatRubricas/0:nat_rubricas_dados \
    TFrmCadEmpresa:empresa_esocial TFrmCadEmpresa/1:empresa_complementares TFrmCadEmpresa/4:empresa_orgao_publico \
    TFrmCadEmpresa/5:empresa_contabilidade \
    TFrmCadEmpresa/6:empresa_fiscal TFrmCadEstabelecimento:estabelecimento \
    TFrmCadEstabelecimento/1:estabelecimento_complementares TFrmCadEstabelecimento/2:estabelecimento_folha \
    TFrmLocalizar:localizar
