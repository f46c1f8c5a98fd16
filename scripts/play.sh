#!/usr/bin/env bash
# Installs what is missing, builds the game and plays a level: in a window when a display is
# there, headless (with the trace) when there is none or with --headless. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target game_app
window=()
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  window=(--window)
  for arg in "$@"; do
    if [[ "$arg" == "--headless" || "$arg" == "--window" || "$arg" == --screenshot* || "$arg" == "--help" || "$arg" == "-h" ]]; then
      window=()
    fi
  done
fi
exec ./build/release/app/game "${window[@]}" "$@"
