#!/usr/bin/env bash
# Fails when a file of the engine layer includes a higher layer (by "..." or <...>), a third-party
# header of a library its layer does not link, anything that is not the engine layer's own (the
# game), sits at the top of platform/, or is a source missing from its layer's CMakeLists.txt.
# Usage: scripts/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first: a folder may include itself and the folders before it.
layers=(core scene tween physics navigation behaviour input audio render ui device net services window)

# The third-party headers each layer may include (* matches any run of characters), as its
# CMakeLists.txt links their libraries; besides these, every layer may include core's (glm, which
# core's headers expose), the C++ library's (<vector>: no dot, no folder) and the system's below.
declare -A third_party=(
  [core]="glm/*"
  [scene]="nlohmann/* simdjson.h fmt/*"
  [physics]="bt*.h"
  [navigation]="Recast*.h Detour*.h"
  [audio]="AL/* sndfile.h"
  [render]="stb_image.h"
  [device]="unicode/*"
  [net]="curl/*"
  [services]="nlohmann/* stb_image.h"
  [window]="SDL.h epoxy/* ft2build.h hb.h hb-ft.h imgui.h backends/imgui_impl_* stb_image.h stb_image_write.h tiny_gltf.h unicode/*"
)
system_headers="cxxabi.h fcntl.h spawn.h unistd.h sys/*"

allowed=()
for layer in "${layers[@]}"; do allowed+=("$layer=${third_party[$layer]:-}"); done

# The source lists first, then every file, all in one run of awk.
mapfile -d '' files < <(find platform -name CMakeLists.txt -print0; find platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
awk -v order="${layers[*]}" -v allowed="${allowed[*]}" -v os="$system_headers" '
function pattern(glob) {
  gsub(/\./, "\\.", glob)
  gsub(/\*/, ".*", glob)
  return "^" glob "$"
}
function matches(header, globs,    n, i, list) {
  n = split(globs, list, " ")
  for (i = 1; i <= n; i++) if (header ~ pattern(list[i])) return 1
  return 0
}
function report(text) {
  print "layers: " text > "/dev/stderr"
  failures++
}
BEGIN {
  count = split(order, names, " ")
  for (i = 1; i <= count; i++) rank[names[i]] = i
  n = split(allowed, rows, " ")
  for (i = 1; i <= n; i++) {
    if (split(rows[i], pair, "=") == 2) { current = pair[1]; may[current] = pair[2] }
    else may[current] = may[current] " " rows[i]
  }
  for (layer in may) if (layer != "core") may[layer] = may[layer] (may[layer] == "" ? "" : " ") may["core"]
  # Where each file sits, empty ones too.
  for (i = 1; i < ARGC; i++) {
    file = ARGV[i]
    relative = substr(file, length("platform/") + 1)
    if (file ~ /\/CMakeLists\.txt$/) continue
    if (relative !~ /\//) { report(file " sits at the top of platform/"); continue }
    folder = substr(relative, 1, index(relative, "/") - 1)
    if (!(folder in rank)) { report(file " is in '"'"'" folder "'"'"', which is not a layer"); continue }
    layerOf[file] = folder
    if (file ~ /\.cpp$/) sources[file] = folder
  }
}
# A layer folder'"'"'s source list: every line that is one file name.
FILENAME ~ /\/CMakeLists\.txt$/ {
  folder = FILENAME
  sub(/\/CMakeLists\.txt$/, "", folder)
  if ($1 ~ /\.cpp$/ && NF == 1) listed[folder "/" $1] = 1
  next
}
!(FILENAME in layerOf) || !/^[ \t]*#[ \t]*include[ \t]*[<"]/ { next }
{
  own = layerOf[FILENAME]
  line = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  quoted = substr(line, 1, 1) == "\""
  target = substr(line, 2)
  if (quoted) sub(/".*/, "", target)
  else sub(/>.*/, "", target)
  shown = quoted ? "\"" target "\"" : "<" target ">"
  where = FILENAME ":" FNR ": " own " includes " shown
  if (target ~ /^platform\/[^\/]+\//) {
    other = substr(target, 10)
    other = substr(other, 1, index(other, "/") - 1)
    if (!(other in rank)) report(where ", which is in no layer")
    else if (rank[other] > rank[own]) report(where " of the higher layer " other)
  } else if (target ~ /^platform\//) report(where " without its folder")
  else if (quoted) report(where ", which is not of the engine layer (the game, perhaps)")
  else if (target !~ /[.\/]/ || matches(target, os)) next
  else if (!matches(target, may[own])) {
    report(where ", a third-party header of no library the " own " layer links (it may include " may[own] ")")
  }
}
END {
  for (file in sources) {
    if (!(file in listed)) report(file " is in no source list of platform/" sources[file] "/CMakeLists.txt")
  }
  if (failures > 0) {
    print "layers: " failures " file(s) or include(s) break the layer rules (" order ")" > "/dev/stderr"
    exit 1
  }
  print "layers: platform/ keeps the layer order"
}' "${files[@]}"
