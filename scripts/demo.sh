#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded demo installation (a fictional municipality,
# fiscal year 2026) in demo/ (or $QVOR_DEMO_DIR) and starts the program on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${QVOR_BUILD_DIR:-$root/build}
demo=${QVOR_DEMO_DIR:-$root/demo}
"$build/tools/qvor_demo" "$demo"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$build/src/murave" "$@"
fi
exec "$build/src/murave" "$@"
