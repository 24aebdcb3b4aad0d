#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), a picture of the "Backup"
# window after a backup of a copy of the template, taken with ImageMagick's
# `import`.
#   scripts/screenshot_backup.sh [build folder] [output folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/maintenance_captura_backup"
if [ ! -x "$programa" ]; then
  echo "Falta $programa (ninja -C $build maintenance_captura_backup)." >&2
  exit 1
fi
mkdir -p "$saida"
imagem="$saida/backup.png"
pronto="$(mktemp -u)"
rm -f "$imagem"

tela=99
while [ -e "/tmp/.X${tela}-lock" ]; do tela=$((tela + 1)); done
Xvfb ":$tela" -screen 0 1366x768x24 -nolisten tcp &
xvfb=$!
gerente=""
trap 'kill $gerente "$xvfb" 2>/dev/null || true; rm -f "$pronto"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$tela" ] && break; sleep 0.1; done
DISPLAY=":$tela" openbox >/dev/null 2>&1 &
gerente=$!
sleep 0.5

DISPLAY=":$tela" QT_QPA_PLATFORM=xcb ZORV_FONTE="$raiz" "$programa" "$pronto" 120 &
captura=$!
for _ in $(seq 600); do
  [ -e "$pronto" ] && break
  kill -0 "$captura" 2>/dev/null || { echo "O programa de captura terminou antes da hora." >&2; exit 1; }
  sleep 0.1
done
[ -e "$pronto" ] || { echo "A tela não ficou pronta." >&2; kill "$captura"; exit 1; }
sleep 0.5
import -display ":$tela" -window root "$imagem"
kill "$captura" 2>/dev/null || true
wait "$captura" 2>/dev/null || true
echo "Tela: $imagem"
