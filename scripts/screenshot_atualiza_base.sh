#!/usr/bin/env bash
# Under Xvfb (1366x768, with a window manager), pictures of the "Atualiza base
# de dados" window after a run of schema scripts from a private MariaDB server
# (one that ends well, one that stops at a failing statement), and the main
# window after a check that found nothing to do, taken with ImageMagick's
# `import`.
#   scripts/screenshot_atualiza_base.sh [build folder] [output folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots}"
programa="$build/bin/maintenance_captura_atualiza_base"
if [ ! -x "$programa" ]; then
  echo "Falta $programa (ninja -C $build maintenance_captura_atualiza_base)." >&2
  exit 1
fi
mkdir -p "$saida"
pronto="$(mktemp -u)"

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

for modo in ok erro; do
  imagem="$saida/atualiza_base_$modo.png"
  rm -f "$imagem" "$pronto"
  DISPLAY=":$tela" QT_QPA_PLATFORM=xcb ZORV_FONTE="$raiz" "$programa" "$pronto" 20 "$modo" &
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
done

# The main window after a check that found nothing to do.
principal="$build/bin/maintenance_captura_principal_atualizacao"
if [ -x "$principal" ]; then
  imagem="$saida/principal_atualizacao.png"
  rm -f "$imagem" "$pronto"
  DISPLAY=":$tela" QT_QPA_PLATFORM=xcb ZORV_FONTE="$raiz" "$principal" "$pronto" 20 &
  captura=$!
  for _ in $(seq 600); do
    [ -e "$pronto" ] && break
    kill -0 "$captura" 2>/dev/null || { echo "O programa de captura terminou antes da hora." >&2; exit 1; }
    sleep 0.1
  done
  [ -e "$pronto" ] || { echo "A tela não ficou pronta." >&2; kill "$captura"; exit 1; }
  sleep 0.5
  import -display ":$tela" -window root "$imagem"
  wait "$captura" 2>/dev/null || true
  echo "Tela: $imagem"
fi
