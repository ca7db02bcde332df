#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. The build carries line tables only as its debug
# information (QVOR_DEBUG_INFO=full scripts/test.sh for the whole of it) and compiles the units in batches
# (QVOR_UNITY=OFF scripts/test.sh for one compiler run per unit).
#   QVOR_SANITIZE=address,undefined scripts/test.sh   builds into build-sanitize/ (or $QVOR_BUILD_DIR)
#                                                     with those sanitizers and runs the suite under them.
# A Firebird server of the tests' own (scripts/servidor-teste.sh) runs during the suite, on 127.0.0.1 and a
# free port; it is stopped on every way out of this script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inicio=$SECONDS
bash "$root/scripts/install-deps.sh"
echo "Tempo das dependências: $((SECONDS - inicio)) s"
inicio=$SECONDS
if [ -n "${QVOR_SANITIZE:-}" ]; then
  export QVOR_BUILD_DIR=${QVOR_BUILD_DIR:-$root/build-sanitize}
  bash "$root/scripts/build.sh" -DQVOR_SANITIZE="$QVOR_SANITIZE" -DQVOR_BUILD_BENCH=OFF \
    -DQVOR_DEBUG_INFO="${QVOR_DEBUG_INFO:-lines}" -DQVOR_UNITY="${QVOR_UNITY:-ON}"
  # Any finding fails its test. LeakSanitizer is on for the tests that do not run the Firebird engine
  # (scripts/lsan.supp holds the Firebird client's own allocations only); the engine's threads outlive the
  # tests on it, which run with it off (label "firebird").
  export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  bash "$root/scripts/build.sh" -DQVOR_DEBUG_INFO="${QVOR_DEBUG_INFO:-lines}" -DQVOR_UNITY="${QVOR_UNITY:-ON}"
fi
echo "Tempo da configuração e da compilação: $((SECONDS - inicio)) s"
build=${QVOR_BUILD_DIR:-$root/build}
servidor="$build/servidor-teste"
trap 'bash "$root/scripts/servidor-teste.sh" stop "$servidor" || true' EXIT
if bash "$root/scripts/servidor-teste.sh" start "$servidor"; then
  export QVOR_TEST_SERVER_CONF="$servidor/servidor.conf"
else
  echo "Aviso: o servidor Firebird de teste não iniciou; os testes do servidor não serão registrados." >&2
fi
cd "$build"
jobs=${QVOR_JOBS:-$(nproc)}
# Most tests wait on the engine's writes to disk more than they compute: on a machine of few cores twice as
# many run at once as there are cores; on a larger one, one per core, so that the tests that time a step are
# not starved (QVOR_TEST_JOBS sets the number).
jobs=${QVOR_TEST_JOBS:-$((jobs <= 4 ? 2 * jobs : jobs))}
if [ -n "${QVOR_SANITIZE:-}" ]; then
  rc=0
  ASAN_OPTIONS="detect_leaks=1:$ASAN_OPTIONS" ctest --output-on-failure -j "$jobs" --timeout 900 -LE firebird || rc=$?
  ASAN_OPTIONS="detect_leaks=0:$ASAN_OPTIONS" ctest --output-on-failure -j "$jobs" --timeout 900 -L firebird || rc=$?
  exit "$rc"
fi
ctest --output-on-failure -j "$jobs" --timeout 900
