#!/usr/bin/env bash
# Times, on private copies of the template database under Xvfb:
#   - the program's exit: folha's start-up and main window after a scripted
#     login (principal_captura), then the same end as "Sim" to "Deseja
#     finalizar o sistema?" (the eSocial passes end, the session closes, the
#     program detaches and leaves), from the request to the process's end;
#     once with the window idle, once right after a payroll run (the index
#     statistics' recompute it starts still working);
#   - the closing of the eSocial manager on the sample company
#     (zorv_bench_fechamento_gerenciador).
# Prints each figure in milliseconds, three runs each.
#   scripts/mede_fechamento.sh [build folder]
set -euo pipefail
comum="$(cd "$(dirname "$0")" && pwd)/captura_comum.sh"
# shellcheck source=scripts/captura_comum.sh
source "$comum"
raiz="$captura_raiz"
build="${1:-$raiz/build}"
captura="$build/bin/principal_captura"
bench="$build/bin/zorv_bench_fechamento_gerenciador"
modelo="$build/template/corvanta.fdb"
captura_exige "principal_captura zorv_bench_fechamento_gerenciador template_db" "$captura" "$bench" "$modelo"
captura_exige_ferramentas xvfb-run
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

xvfb-run -a -s "-screen 0 1366x768x24" bash -s -- "$trabalho" "$captura" "$bench" "$modelo" <<'DENTRO'
set -euo pipefail
trabalho="$1"; captura="$2"; bench="$3"; modelo="$4"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$trabalho"
for caso in ocioso calculo; do
for vez in 1 2 3; do
  pasta="$trabalho/saida_$caso$vez"
  mkdir -p "$pasta"
  if [ "$caso" = calculo ]; then
    "$captura" "$modelo" "$pasta" calculo > "$pasta/log" 2>&1 &
  else
    "$captura" "$modelo" "$pasta" > "$pasta/log" 2>&1 &
  fi
  pid=$!
  for _ in $(seq 1 240); do
    [ -f "$pasta/pronto" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  if [ ! -f "$pasta/pronto" ]; then
    kill "$pid" 2>/dev/null || true
    echo "a janela principal não ficou pronta" >&2
    exit 1
  fi
  # The window has been idle for a while, as a clerk's would be.
  sleep 3
  inicio=$(date +%s%N)
  touch "$pasta/fim"
  wait "$pid" || true
  fim=$(date +%s%N)
  if [ "$caso" = calculo ]; then
    echo "saída do programa logo após um cálculo (vez $vez): $(( (fim - inicio) / 1000000 )) ms"
  else
    echo "saída do programa (vez $vez): $(( (fim - inicio) / 1000000 )) ms"
  fi
done
done
"$bench" "$modelo"
DENTRO
