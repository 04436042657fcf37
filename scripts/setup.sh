#!/usr/bin/env bash
# Installs the missing Debian packages of deps/debian-packages.txt, then configures (once)
# and builds the suite into build/. Run with bash by demo.sh and test.sh.
#   setup.sh                 install, configure, build everything
#   setup.sh --install-only  install the missing packages and stop
#   setup.sh TARGET...       install, configure, build only these targets
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/stage.sh"

stage_begin "install packages"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$root/deps/debian-packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
stage_end
[ "${1:-}" = "--install-only" ] && exit 0

build="${TARVIK_BUILD_DIR:-$root/build}"
# Configure only once: a configured tree re-runs CMake by itself when a CMake file changes.
if [ ! -f "$build/CMakeCache.txt" ]; then
  stage_begin "configure"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  stage_end
fi

stage_begin "build ${*:-all}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
stage_end
