#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on a private copy
# of the template database, pictures of the employee registry on a filled
# employee: funcionario_aba1.png (main data), funcionario_aba2.png
# (documents), funcionario_aba3.png (personal data) and funcionario_aba4.png
# to funcionario_aba9.png (dependants, photo and history, vacation control,
# materials, transport lines, leaves and averages), and funcionario_lista.png
# (the main data with the union look-up's list dropped).
#   scripts/screenshot_funcionario.sh [build folder] [output folder]
set -euo pipefail
comum="$(cd "$(dirname "$0")" && pwd)/captura_comum.sh"
# shellcheck source=scripts/captura_comum.sh
source "$comum"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/registries_mostra_funcionario"
captura_exige registries_mostra_funcionario "$programa"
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
for aba in 1 2 3 4 5 6 7 8 9 lista; do
  case "$aba" in lista) nome=funcionario_lista ;; *) nome=funcionario_aba$aba ;; esac
  pronto="$trabalho/aba$aba.pronto"
  "$programa" "$pronto" "$aba" &
  pid=$!
  for _ in $(seq 200); do [ -s "$pronto" ] && break; sleep 0.1; done
  if [ ! -s "$pronto" ]; then
    captura_aborta "$pid"
    echo "a tela do funcionário não apareceu" >&2
    exit 1
  fi
  sleep 0.5
  import -window root -crop "$(cat "$pronto")" +repage "$saida/$nome.png"
  # Removing the geometry file ends the program by itself.
  captura_encerra "$pid" remove "$pronto" || true
  echo "Tela: $saida/$nome.png"
done
DENTRO
