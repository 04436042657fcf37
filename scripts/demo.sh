#!/usr/bin/env bash
# Install what is missing, build the demo program (only what it needs), and run it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A display is needed; say so before a long first build, not after it.
has_display() {
  case "${QT_QPA_PLATFORM:-}" in offscreen*|minimal*) return 1 ;; esac
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    case "$WAYLAND_DISPLAY" in /*) [ -S "$WAYLAND_DISPLAY" ] && return 0 ;;
      *) [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY" ] && return 0 ;; esac
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  local host=${DISPLAY%:*} num=${DISPLAY##*:}
  num=${num%%.*}
  # A remote display cannot be checked from here: let the program try.
  [ -n "$host" ] && [ "$host" != "unix" ] && return 0
  [ -S "/tmp/.X11-unix/X$num" ]
}
if ! has_display; then
  bash "$root/scripts/setup.sh" --install-only
  echo "demo.sh: no display available (DISPLAY or WAYLAND_DISPLAY does not name a running display server)." >&2
  echo "Run the demo under a virtual display instead:  xvfb-run -a bash scripts/demo.sh" >&2
  exit 2
fi
bash "$root/scripts/setup.sh" tarvik-demo
cd "${TARVIK_BUILD_DIR:-$root/build}/bin"
exec ./tarvik-demo "$@"
