# Sourced by the screenshot scripts (never run by itself): the virtual
# display, the wait for a capture program's ready file and the end of that
# program, in one place.
# shellcheck shell=bash disable=SC2034,SC2154

captura_raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Stops unless each file exists (programs must also be executable); the hint
# names the ninja targets that build them in the caller's $build.
captura_exige() {
  local dica="$1" f
  shift
  for f in "$@"; do
    if [ ! -e "$f" ] || { [ "${f##*.}" != fdb ] && [ ! -x "$f" ]; }; then
      echo "Falta $f (ninja -C $build $dica)." >&2
      exit 1
    fi
  done
}

# Stops unless each helper program is installed.
captura_exige_ferramentas() {
  local p
  for p in "$@"; do
    command -v "$p" >/dev/null || { echo "Falta o programa $p (scripts/install-deps.sh)." >&2; exit 1; }
  done
}

# Ends a capture program the way it is meant to end: by its own signal file
# ("remove" deletes its ready file, "cria" creates its end file), with
# SIGKILL as the last resort after ten seconds. Never SIGTERM: folha, Mudalor
# and Plenvik end cleanly on it (frame/ui/encerramento.h), but most capture
# programs are test programs without that handling, where the database
# engine catches it and may then spin holding its locks, which stops every
# later capture. Gives the program's status when it ended by itself.
captura_encerra() {
  local pid="$1" modo="$2" arquivo="$3" _
  case "$modo" in
    remove) rm -f "$arquivo" ;;
    cria) touch "$arquivo" ;;
  esac
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 0
  fi
  wait "$pid"
}

# A capture program that did not get ready: only SIGKILL ends it for sure.
captura_aborta() {
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts Xvfb on the first free display from :99 (from $CAPTURA_TELA, when
# set, so engineers sharing a machine keep apart) at the given size
# ("1366x768"), and openbox on it when asked ("openbox"); sets $tela and ends
# both (and removes $pronto, when set) on exit.
captura_abre_tela() {
  local tamanho="$1" gerente_pedido="${2:-}" _
  tela="${CAPTURA_TELA:-99}"
  while [ -e "/tmp/.X${tela}-lock" ]; do tela=$((tela + 1)); done
  Xvfb ":$tela" -screen 0 "${tamanho}x24" -nolisten tcp &
  captura_xvfb=$!
  captura_gerente=""
  trap 'kill $captura_gerente "$captura_xvfb" 2>/dev/null || true; rm -f "${pronto:-}"; rm -rf "${captura_casa:-}"' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$tela" ] && break; sleep 0.1; done
  if [ "$gerente_pedido" = openbox ]; then
    DISPLAY=":$tela" openbox >/dev/null 2>&1 &
    captura_gerente=$!
    sleep 0.5
  fi
}

# Waits up to a minute for the capture program $2 to write the file $1 (not
# empty, when $3 is "-s"); stops the script when the program ends first or
# the time runs out.
captura_espera() {
  local arquivo="$1" pid="$2" teste="${3:--e}" _
  for _ in $(seq 600); do
    test "$teste" "$arquivo" && return 0
    kill -0 "$pid" 2>/dev/null || { echo "O programa de captura terminou antes da hora." >&2; exit 1; }
    sleep 0.1
  done
  echo "A tela não ficou pronta." >&2
  captura_aborta "$pid"
  exit 1
}

# Runs a capture program (the command after the image) on $tela, waits up to
# a minute for it to write $pronto, photographs the whole screen into the
# image and ends the program.
captura_janela() {
  local imagem="$1" pid
  shift
  rm -f "$imagem" "$pronto"
  [ -n "${captura_casa:-}" ] || captura_casa="$(mktemp -d)"
  DISPLAY=":$tela" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$captura_casa" "$@" &
  pid=$!
  captura_espera "$pronto" "$pid"
  sleep 0.5
  import -display ":$tela" -window root "$imagem"
  captura_encerra "$pid" remove "$pronto" || true
  echo "Tela: $imagem"
}

# Runs the capture program once for each "argument:name" pair on $tela, as on
# a Brazilian clerk's machine (Portuguese locale, a private home); each run
# writes its window's geometry ("WxH+X+Y") into the file named by its first
# argument, and the picture, cut to that geometry, goes to <folder>/<name>.png.
# Removing the geometry file ends the program by itself.
captura_recortes() {
  local programa="$1" pasta="$2" par argumento nome arquivo pid
  shift 2
  [ -n "${captura_casa:-}" ] || captura_casa="$(mktemp -d)"
  for par in "$@"; do
    argumento="${par%%:*}"; nome="${par##*:}"
    arquivo="$captura_casa/$nome.pronto"
    rm -f "$arquivo" "$pasta/$nome.png"
    DISPLAY=":$tela" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$captura_casa" HOME="$captura_casa" LANG=pt_BR.UTF-8 \
      "$programa" "$arquivo" "$argumento" &
    pid=$!
    captura_espera "$arquivo" "$pid" -s
    sleep 0.5
    import -display ":$tela" -window root -crop "$(cat "$arquivo")" +repage "$pasta/$nome.png"
    captura_encerra "$pid" remove "$arquivo" || true
    echo "Tela: $pasta/$nome.png"
  done
}
