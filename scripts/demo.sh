#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded demo installation (a fictional municipality,
# fiscal year 2026) in demo/ (or $QVOR_DEMO_DIR) and starts the program on it for the demo user.
# The demo is built once and reused, with what the user did in it, while the program's version and the
# demo's seed stay the same; `demo.sh --nova` builds a fresh one. Other arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
nova=()
if [ "${1:-}" = "--nova" ]; then
  nova=(--nova)
  shift
fi
bash "$root/scripts/install-deps.sh"
build=${QVOR_BUILD_DIR:-$root/build}
if [ -f "$build/CMakeCache.txt" ]; then
  # configured already: the build tool configures again by itself when a build file changed
  cmake --build "$build" -j "${QVOR_JOBS:-$(nproc)}"
else
  bash "$root/scripts/build.sh"
fi
demo=${QVOR_DEMO_DIR:-$root/demo}
"$build/tools/qvor_demo" "${nova[@]}" "$demo"
demo=$(cd "$demo" && pwd)
# The program runs from the demo's folder, so that the profile list it reads beside itself
# (qvor_perfil.on, pointing it at the demo's QVOR.INI) belongs to this demo and not to the build: two demos
# on one build each keep their own. A hard link when the build is on the same file system, else a copy.
if ! ln -f "$build/src/murave" "$demo/murave" 2>/dev/null; then
  cp -f "$build/src/murave" "$demo/murave.novo"
  mv -f "$demo/murave.novo" "$demo/murave"
fi
printf 'murave=%s\n' "$demo" > "$demo/qvor_perfil.on"
cd "$demo"
# Arguments: a placeholder first, then the user code handed over by the launching program.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$demo/murave" MURAVE DEMO "$@"
fi
exec "$demo/murave" MURAVE DEMO "$@"
