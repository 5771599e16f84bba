#!/usr/bin/env bash
# Builds the collection and opens it in a window. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
mx_install_deps

# Screenshots and scripted runs need no display; a window does.
needs_display=1
for arg in "$@"; do
  case "$arg" in --help|-h|--screenshot|--check-resources) needs_display=0 ;; esac
done
if [ "$needs_display" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
   && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  echo "run.sh: no display found (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)." >&2
  exit 1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target boardgames resources
exec build/boardgames "$@"
