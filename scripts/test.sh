#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   QVOR_SANITIZE=address,undefined scripts/test.sh   builds into build-sanitize/ (or $QVOR_BUILD_DIR)
#                                                     with those sanitizers and runs the suite under them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
if [ -n "${QVOR_SANITIZE:-}" ]; then
  export QVOR_BUILD_DIR=${QVOR_BUILD_DIR:-$root/build-sanitize}
  bash "$root/scripts/build.sh" -DQVOR_SANITIZE="$QVOR_SANITIZE" -DQVOR_BUILD_BENCH=OFF
  # Any finding fails its test. The Firebird client's own threads outlive the tests and look like leaks
  # to LeakSanitizer, which is therefore off unless asked for.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  bash "$root/scripts/build.sh"
fi
build=${QVOR_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure -j "${QVOR_JOBS:-$(nproc)}" --timeout 900
