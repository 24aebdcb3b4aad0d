#!/usr/bin/env bash
# Under Xvfb at 1366x768 with a window manager (openbox), on private copies
# of the template database, a picture of each registry screen built from its
# declaration, each on a saved row:
#   indices.png, materiais.png, transporte.png
#   scripts/screenshot_registros.sh [build folder] [output folder]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
saida="${2:-$build/screenshots/registros}"
programa="$build/bin/telas_mostra_cadastro"
if [ ! -x "$programa" ]; then
  echo "Falta $programa (ninja -C $build telas_mostra_cadastro)." >&2
  exit 1
fi
for p in xvfb-run import openbox; do
  command -v "$p" >/dev/null || { echo "Falta o programa $p (scripts/install-deps.sh)." >&2; exit 1; }
done
mkdir -p "$saida"
saida="$(cd "$saida" && pwd)"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

xvfb-run -a -s "-screen 0 1366x768x24" bash -s -- "$trabalho" "$saida" "$programa" <<'DENTRO'
set -euo pipefail
trabalho="$1"; saida="$2"; programa="$3"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$trabalho" HOME="$trabalho" LANG=pt_BR.UTF-8
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
sleep 1
for par in TFrmCadIndice:indices TFrmCadMateriais:materiais TFrmCadTransporte:transporte; do
  tela="${par%%:*}"; nome="${par##*:}"
  pronto="$trabalho/$nome.pronto"
  "$programa" "$pronto" "$tela" &
  pid=$!
  for _ in $(seq 200); do [ -s "$pronto" ] && break; sleep 0.1; done
  if [ ! -s "$pronto" ]; then
    kill "$pid" 2>/dev/null || true
    echo "a tela $tela não apareceu" >&2
    exit 1
  fi
  sleep 0.5
  import -window root -crop "$(cat "$pronto")" +repage "$saida/$nome.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "Tela: $saida/$nome.png"
done
DENTRO
