#!/usr/bin/env bash
# Under Xvfb, a picture of a registry screen on the base registry form (the
# monthly indices, with its toolbar and status bar), taken with ImageMagick's
# import.
#   scripts/screenshot_cadastro.sh [build folder] [output file]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/cadastro.png}"
programa="$build/bin/telas_mostra_cadastro"
if [ ! -x "$programa" ]; then
  echo "Falta $programa (ninja -C $build telas_mostra_cadastro)." >&2
  exit 1
fi
mkdir -p "$(dirname "$saida")"
rm -f "$saida"

tela=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then tela=$n; break; fi
done
[ -n "$tela" ] || { echo "Nenhum display livre." >&2; exit 1; }

pronto="$(mktemp)"
rm -f "$pronto"
xvfb_pid=""
prog_pid=""
encerra() {
  # The program goes first, so that it does not see its display vanish.
  if [ -n "$prog_pid" ]; then
    kill "$prog_pid" 2>/dev/null || true
    wait "$prog_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$pronto"
}
trap encerra EXIT

Xvfb ":$tela" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$tela" ] && break; sleep 0.1; done

DISPLAY=":$tela" QT_QPA_PLATFORM=xcb "$programa" "$pronto" &
prog_pid=$!
for _ in $(seq 200); do [ -s "$pronto" ] && break; sleep 0.1; done
[ -s "$pronto" ] || { echo "A tela não apareceu." >&2; exit 1; }

geometria="$(cat "$pronto")"
DISPLAY=":$tela" import -window root -crop "$geometria" +repage "$saida"
echo "Tela: $saida ($geometria)"
