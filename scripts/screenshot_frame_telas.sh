#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, pictures of the system's screens:
#   rel_usuario.png        "Relatórios do usuário" on its designer page
#   rel_usuario_texto.png  the same report's template text
#   email_usuario.png, email_agenda.png, log_email.png, pendencias.png,
#   satisfacao.png, login.png (with "Esqueci a senha"), esqueci_senha.png,
#   sel_mes_ano.png
#   scripts/screenshot_frame_telas.sh [build folder] [output folder]
set -euo pipefail
# shellcheck source=scripts/captura_comum.sh
source "$(dirname "$0")/captura_comum.sh"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/frame_telas}"
programa="$build/bin/sistema_mostra_telas"
captura_exige sistema_mostra_telas "$programa"
captura_exige_ferramentas Xvfb import openbox
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"

captura_abre_tela 1366x768 openbox
captura_recortes "$programa" "$saida" TFrmRelUsu:rel_usuario TFrmRelUsuTexto:rel_usuario_texto \
  TFrmCadEmailUsuario:email_usuario TFrmCadEmailAgenda:email_agenda TFrmRelLogEmail:log_email \
  TFrmPendencias:pendencias TFrmSatisfacao:satisfacao TFrmLogin:login TFrmEsqueciSenha:esqueci_senha \
  TFrmSelMesAno:sel_mes_ano
