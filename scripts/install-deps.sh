#!/usr/bin/env bash
# Installs, as root on Debian 12, every package the build, the tests and the demo need (only what is missing).
#   install-deps.sh --fuzz   also clang with its sanitizer and fuzzer runtimes (what scripts/fuzz.sh needs).
set -euo pipefail
PACKAGES=(
  build-essential cmake ccache pkg-config python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libxml2-dev nlohmann-json3-dev libpcre2-dev libcurl4-openssl-dev libzip-dev libssl-dev
  libicu-dev libxlsxwriter-dev
  poppler-utils xvfb xauth jq time openbox locales
  libcpp-httplib-dev
  firebird3.0-server
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # No service starts while installing: the Firebird server of the tests is started by the test script,
  # on a port of its own.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d
    chmod +x /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
