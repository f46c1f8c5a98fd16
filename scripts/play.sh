#!/usr/bin/env bash
# Installs what is missing, builds the game and runs a level headless. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target game_app
exec ./build/release/app/game "$@"
