#!/usr/bin/env bash
# Takes the README's screenshots again: the demo played by its own timeline in English, drawn at
# 1280x720 by SDL's offscreen driver, one picture a moment below, into docs/.
# Usage: scripts/take_screenshots.sh [GAME]   (GAME: a built game; by default the release build's,
# built first)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-}"
if [[ -z "$game" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target game_app
  game=./build/release/app/game
fi
shots=(
  10:docs/menu.png      # the start menu, the game held still behind it
  100:docs/monster.png  # the monster coming down the corridor
  200:docs/capture.png  # the capture: the camera flies to the monster's face
  410:docs/scanner.png  # the multitool raised, its scanner's screen showing
  800:docs/hall.png     # the hall lit, its first subtitle showing
)
args=()
for shot in "${shots[@]}"; do args+=(--screenshot "$shot"); done
SDL_VIDEODRIVER=offscreen "$game" --language en --input Assets/Input/Demo.json "${args[@]}" >/dev/null
