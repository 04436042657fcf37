#!/usr/bin/env bash
# Install what is missing, build, and run the demo program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
cd "$root/build/bin"
if [ -x ./tarvik-demo ]; then exec ./tarvik-demo "$@"; else exec ./tarvik-probe "$@"; fi
