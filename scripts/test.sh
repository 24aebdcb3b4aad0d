#!/usr/bin/env bash
# Builds with warnings as errors and runs every test. Servers a test needs
# are started by the test run itself on 127.0.0.1 and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
# An object the compiler cache gives back replays its warnings without
# compiling, so -Werror alone would let a cached warning pass: the build's
# output is read for one as well.
mkdir -p build
ZORV_WERROR=ON scripts/build.sh 2>&1 | tee build/compilacao.log
if grep -E ': warning:' build/compilacao.log >/dev/null; then
  echo "A compilação emitiu avisos (build/compilacao.log): corrija-os." >&2
  exit 1
fi
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
