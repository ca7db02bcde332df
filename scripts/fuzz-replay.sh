#!/usr/bin/env bash
# Builds every fuzz target with clang, libFuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer
# (-fsanitize=fuzzer-no-link,address,undefined), only those targets and what they link, into build-fuzz/
# (or $QVOR_FUZZ_BUILD_DIR), and runs each of them once over every file of its seeds in tests/fuzz/corpus:
# no fuzzing, a few seconds. Any sanitizer finding or broken invariant fails the script.
#   scripts/fuzz-replay.sh
# A job of its own: the clang build of those targets takes about ten minutes from cold on five busy cores,
# so the normal build's test_fuzz_replay replays the same seeds (without libFuzzer) in every run of the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --fuzz

build=${QVOR_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${QVOR_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQVOR_BUILD_FUZZ=ON -DQVOR_SANITIZE=address,undefined -DQVOR_BUILD_BENCH=OFF
fi
alvos=()
for pasta in "$root"/tests/fuzz/corpus/*/; do
  alvos+=("$(basename "$pasta")")
done
cmake --build "$build" -j "$jobs" --target "${alvos[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
falhas=0
# a seed's time bound leaves room for the targets on the engine, whose first seed builds their installation
for alvo in "${alvos[@]}"; do
  arquivos=("$root/tests/fuzz/corpus/$alvo"/*)
  if ! "$build/tests/fuzz/fuzz_$alvo" -timeout=120 -rss_limit_mb=2048 "${arquivos[@]}" >"$build/replay-$alvo.log" 2>&1; then
    echo "fuzz_$alvo: falhou (veja $build/replay-$alvo.log)" >&2
    tail -n 30 "$build/replay-$alvo.log" >&2
    falhas=1
  else
    echo "fuzz_$alvo: ${#arquivos[@]} sementes sem achados"
  fi
done
exit $falhas
