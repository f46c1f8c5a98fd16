#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [dev|asan|release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/setup.sh
bash scripts/check_layers.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
