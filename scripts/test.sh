#!/usr/bin/env bash
# Install what is missing, build, and run every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/stage.sh"
bash "$root/scripts/setup.sh"
cd "${TARVIK_BUILD_DIR:-$root/build}"
stage_begin "unit tests"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --output-on-failure -j "$(nproc)"
stage_end
