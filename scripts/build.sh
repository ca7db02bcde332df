#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QVOR_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QVOR_BUILD_DIR:-$root/build}
jobs=${QVOR_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${QVOR_BUILD_TYPE:-RelWithDebInfo} "$@"
echo "Tempo da configuração: $SECONDS s"
inicio=$SECONDS
cmake --build "$build" -j "$jobs"
echo "Tempo da compilação: $((SECONDS - inicio)) s"
