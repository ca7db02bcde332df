#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   QVOR_SANITIZE=address,undefined scripts/test.sh   builds into build-sanitize/ (or $QVOR_BUILD_DIR)
#                                                     with those sanitizers and runs the suite under them.
# A Firebird server of the tests' own (scripts/servidor-teste.sh) runs during the suite, on 127.0.0.1 and a
# free port; it is stopped on every way out of this script.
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
servidor="$build/servidor-teste"
trap 'bash "$root/scripts/servidor-teste.sh" stop "$servidor" || true' EXIT
if bash "$root/scripts/servidor-teste.sh" start "$servidor"; then
  export QVOR_TEST_SERVER_CONF="$servidor/servidor.conf"
else
  echo "Aviso: o servidor Firebird de teste não iniciou; os testes do servidor não serão registrados." >&2
fi
cd "$build"
ctest --output-on-failure -j "${QVOR_JOBS:-$(nproc)}" --timeout 900
