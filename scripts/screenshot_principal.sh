#!/usr/bin/env bash
# Under Xvfb, on private copies of the template database:
#   login.png      folha started as scripts/run.sh starts it, at its login
#   principal.png  the main window after a scripted login (initial login,
#                  password change, the sample company, month 01/2018)
#   login_janela.png, ribbon_0.png ... ribbon_6.png
#                  the login window and each ribbon page of that run
#   scripts/screenshot_principal.sh [build folder] [output folder]
set -euo pipefail
comum="$(cd "$(dirname "$0")" && pwd)/captura_comum.sh"
# shellcheck source=scripts/captura_comum.sh
source "$comum"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
folha="$build/bin/folha"
captura="$build/bin/principal_captura"
modelo="$build/template/corvanta.fdb"
captura_exige "folha principal_captura template_db" "$folha" "$captura" "$modelo"
captura_exige_ferramentas xvfb-run import
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT
cp "$modelo" "$trabalho/login.fdb"
chmod 600 "$trabalho/login.fdb"
printf '[ZEDERARE_CORVANTA]\r\nDatabase=%s\r\n' "$trabalho/login.fdb" > "$trabalho/fb_con.ini"
rm -f "$saida/login.png" "$saida/principal.png" "$saida/login_janela.png" "$saida"/ribbon_*.png

xvfb-run -a -s "-screen 0 1366x768x24" bash -s -- "$trabalho" "$folha" "$captura" "$modelo" "$saida" "$comum" <<'DENTRO'
set -euo pipefail
trabalho="$1"; folha="$2"; captura="$3"; modelo="$4"; saida="$5"
source "$6"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$trabalho"

# folha as the run script starts it: it must be waiting at its login.
ZORV_FB_CON="$trabalho/fb_con.ini" "$folha" &
pid=$!
sleep 6
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  echo "folha terminou antes de chegar ao login" >&2
  exit 1
fi
import -window root "$saida/login.png"
# folha has no end file of its own.
captura_aborta "$pid"

# The scripted login, then the main window.
"$captura" "$modelo" "$trabalho" &
pid=$!
for _ in $(seq 1 120); do
  [ -f "$trabalho/pronto" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if [ ! -f "$trabalho/pronto" ]; then
  captura_aborta "$pid"
  echo "a janela principal não ficou pronta" >&2
  exit 1
fi
import -window root "$saida/principal.png"
cp "$trabalho"/login_janela.png "$trabalho"/ribbon_*.png "$saida"/ 2>/dev/null || true
captura_encerra "$pid" cria "$trabalho/fim"
DENTRO
echo "Login: $saida/login.png"
echo "Janela principal: $saida/principal.png"
