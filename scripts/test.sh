#!/usr/bin/env bash
# Builds and runs every test. Servers a test needs are started by the test
# run itself on 127.0.0.1 and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
