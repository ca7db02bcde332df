#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded demo installation (a fictional municipality,
# fiscal year 2026) in demo/ (or $QVOR_DEMO_DIR) and starts the program on it for the demo user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${QVOR_BUILD_DIR:-$root/build}
demo=${QVOR_DEMO_DIR:-$root/demo}
"$build/tools/qvor_demo" "$demo"
# The profile list beside the program points it at the demo's QVOR.INI.
printf 'murave=%s\n' "$demo" > "$build/src/qvor_perfil.on"
cd "$demo"
# Arguments: a placeholder first, then the user code handed over by the launching program.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$build/src/murave" MURAVE DEMO "$@"
fi
exec "$build/src/murave" MURAVE DEMO "$@"
