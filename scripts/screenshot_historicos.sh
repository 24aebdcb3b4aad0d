#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, a picture of each dialog of the employee
# registry on a saved employee:
#   salarios.png, salarios_lista.png, funcoes.png, funcoes_lista.png,
#   departamentos.png, departamentos_lista.png,
#   horario_grade.png, afastamentos.png, inativar.png, preliminar.png,
#   preliminar_lista.png, cat.png, cat_atestado.png, cat_testemunhas.png,
#   transferencia.png, rescisao_manual.png, rescisao_manual_incluir.png
#   scripts/screenshot_historicos.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/historicos}"
programa="$build/bin/registries_mostra_historicos"
captura_exige registries_mostra_historicos "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" TFrmSalarios:salarios TFrmSalarios/1:salarios_lista TFrmFuncoes:funcoes TFrmFuncoes/1:funcoes_lista \
    TFrmDepartamentos:departamentos TFrmDepartamentos/1:departamentos_lista TFrmHorarioGrade:horario_grade TFrmAfastamentos/1:afastamentos \
    TFrmAfastamentosInativar:inativar TFrmCadFunc_Preliminar:preliminar TFrmCadFunc_Preliminar/1:preliminar_lista \
    TFrmCadCat:cat TFrmCadCat/1:cat_atestado TFrmCadCat/2:cat_testemunhas TFrmTransferirFuncFilial:transferencia \
    TFrmCadRescisao:rescisao_manual TFrmCadRescisaoIncluir:rescisao_manual_incluir
