#!/usr/bin/env bash
# Fails when a file of the engine layer includes a higher layer, includes anything that is not
# the engine layer's own (the game), or sits at the top of platform/. Usage: scripts/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first: a folder may include itself and the folders before it.
layers=(core scene tween physics navigation behaviour input audio render ui device net services window)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    if [[ "${layers[$i]}" == "$1" ]]; then echo "$i"; return; fi
  done
  echo -1
}

failures=0
report() { echo "layers: $1" >&2; failures=$((failures + 1)); }

while IFS= read -r -d '' file; do
  relative="${file#platform/}"
  if [[ "$relative" != */* ]]; then report "$file sits at the top of platform/"; continue; fi
  folder="${relative%%/*}"
  own=$(rank_of "$folder")
  if (( own < 0 )); then report "$file is in '$folder', which is not a layer"; continue; fi
  while IFS= read -r line; do
    number="${line%%:*}"
    target=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")
    case "$target" in
      platform/*/*)
        other=$(rank_of "$(cut -d/ -f2 <<<"$target")")
        if (( other < 0 )); then report "$file:$number includes $target, which is in no layer"
        elif (( other > own )); then report "$file:$number ($folder) includes the higher layer $target"; fi ;;
      platform/*) report "$file:$number includes $target without its folder" ;;
      *) report "$file:$number includes \"$target\", which is not of the engine layer (the game, perhaps)" ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if (( failures > 0 )); then
  echo "layers: $failures include(s) break the layer order (${layers[*]})" >&2
  exit 1
fi
echo "layers: platform/ keeps the layer order"
