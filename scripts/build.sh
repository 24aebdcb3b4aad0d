#!/usr/bin/env bash
# Installs what is missing, configures and builds into ./build: everything,
# or only the targets given (scripts/build.sh folha template_db). The
# configuration is the "default" preset of CMakePresets.json; with
# ZORV_WERROR=ON in the environment it is the "ci" preset, where a compiler
# warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the checkout are hashed relative to the build folder, so a
# second clone of the same sources (another folder, a CI run) reuses the
# compiler cache instead of compiling everything again.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# -Werror changes no object: the builds with and without it share the cache.
export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:+$CCACHE_IGNOREOPTIONS }-Werror"
preset=default
if [ "${ZORV_WERROR:-OFF}" = ON ]; then
  preset=ci
fi
cmake --preset "$preset" >/dev/null
ninja -C build "$@"
