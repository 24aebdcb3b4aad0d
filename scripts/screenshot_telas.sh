#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, pictures of the whole screen:
#   preview.png       the report preview as it opens (fit to width)
#   salvar_pdf.png    its "Salvar PDF" dialog
#   calculo.png       the calculation screen after the monthly payroll of
#                     January 2018
#   principal.png     the main window after "Trocar de usuário" and a new
#                     login, its ribbon on "Relatórios"
#   scripts/screenshot_telas.sh [build folder] [output folder]
set -euo pipefail
comum="$(cd "$(dirname "$0")" && pwd)/captura_comum.sh"
# shellcheck source=scripts/captura_comum.sh
source "$comum"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/telas}"
preview="$build/bin/reports_captura_preview"
calculo="$build/bin/calculation_captura_tela"
principal="$build/bin/principal_captura"
modelo="$build/template/corvanta.fdb"
captura_exige "reports_captura_preview calculation_captura_tela principal_captura template_db" \
  "$preview" "$calculo" "$principal" "$modelo"
captura_exige_ferramentas xvfb-run import openbox
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
rm -f "$saida"/preview.png "$saida"/salvar_pdf.png "$saida"/calculo.png "$saida"/principal.png

xvfb-run -a -s "-screen 0 1366x768x24" bash -s -- "$trabalho" "$saida" "$preview" "$calculo" "$principal" "$modelo" "$comum" <<'DENTRO'
set -euo pipefail
trabalho="$1"; saida="$2"; preview="$3"; calculo="$4"; principal="$5"; modelo="$6"
source "$7"
# As on a Brazilian clerk's machine (dates of the file dialog follow it).
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$trabalho" HOME="$trabalho" LANG=pt_BR.UTF-8
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
sleep 1

# Waits for a file while the program runs; false when it ended first.
espera() {
  local arquivo="$1" pid="$2"
  for _ in $(seq 1 240); do
    [ -e "$arquivo" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

# The preview and its save dialog (the program photographs them itself).
"$preview" "$saida/preview.png" "$trabalho/relatorio.pdf" "$saida/salvar_pdf.png"

# The calculation screen.
"$calculo" "$trabalho/calculo_pronto" 120 &
pid=$!
if ! espera "$trabalho/calculo_pronto" "$pid"; then
  captura_aborta "$pid"
  echo "a tela de cálculo não ficou pronta" >&2
  exit 1
fi
sleep 1
import -window root "$saida/calculo.png"
captura_encerra "$pid" remove "$trabalho/calculo_pronto" || true

# The main window after a change of user.
mkdir -p "$trabalho/principal"
"$principal" "$modelo" "$trabalho/principal" troca >/dev/null &
pid=$!
if ! espera "$trabalho/principal/pronto" "$pid"; then
  captura_aborta "$pid"
  echo "a janela principal não ficou pronta" >&2
  exit 1
fi
sleep 1
import -window root "$saida/principal.png"
captura_encerra "$pid" cria "$trabalho/principal/fim"
DENTRO
for f in preview salvar_pdf calculo principal; do echo "Tela: $saida/$f.png"; done
