#!/usr/bin/env bash
# Runs one fuzz target under AddressSanitizer and UndefinedBehaviorSanitizer for a number of seconds:
#   scripts/fuzz.sh TARGET SECONDS
# TARGET is one of the folders of tests/fuzz/corpus (json, xml, bbcode, planejamento, ...).
# Builds (with clang, into build-fuzz/ or $QVOR_FUZZ_BUILD_DIR) only that target and what it needs,
# installing clang first when missing. The seeds of tests/fuzz/corpus/TARGET start the run; what the
# fuzzer finds goes into build-fuzz/corpus/TARGET, a crash into build-fuzz/achados/TARGET.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
alvo=${1:?uso: scripts/fuzz.sh ALVO SEGUNDOS}
segundos=${2:?uso: scripts/fuzz.sh ALVO SEGUNDOS}
if [ ! -d "$root/tests/fuzz/corpus/$alvo" ]; then
  echo "Alvo desconhecido: $alvo (veja tests/fuzz/corpus)" >&2
  exit 2
fi

# What the build and clang with its sanitizer and fuzzer runtimes need (the normal build uses gcc).
bash "$root/scripts/install-deps.sh" --fuzz

build=${QVOR_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${QVOR_JOBS:-3}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQVOR_BUILD_FUZZ=ON -DQVOR_SANITIZE=address,undefined -DQVOR_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$jobs" --target "fuzz_$alvo"

corpus="$build/corpus/$alvo"
achados="$build/achados/$alvo"
mkdir -p "$corpus" "$achados"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$achados"
"$build/tests/fuzz/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$achados/" "$corpus" "$root/tests/fuzz/corpus/$alvo"
