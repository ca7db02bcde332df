#!/usr/bin/env bash
# Runs a GUI test binary on a real X server of its own (Xvfb, 1280x800) under a window manager (openbox),
# as a user's desktop does: windows get frames, the manager places and stacks them.
#   com_gerenciador.sh <test binary> [test arguments...]
set -euo pipefail
bin="$1"
shift
# a free display number: no lock file and no socket
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
    display=":${n}"
    break
  fi
done
[ -n "${display:-}" ] || { echo "nenhum display livre" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
fim() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap fim EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
"$bin" "$@"
