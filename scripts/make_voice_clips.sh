#!/usr/bin/env bash
# Speaks the demo's voice lines into Assets/Audio/Voice with espeak-ng (Debian package espeak-ng),
# as 11025 Hz 8-bit mono WAV files to keep them small. Run by hand when a line changes; the
# clips are committed, so the build does not need the synthesizer.
set -euo pipefail
cd "$(dirname "$0")/.."
out=Assets/Audio/Voice
mkdir -p "$out"

speak() {  # voice, file stem, text
  local raw
  raw=$(mktemp --suffix=.wav)
  espeak-ng -v "$1" -s 150 -w "$raw" "$3"
  python3 - "$raw" "$out/$2.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1]) as src:
    assert src.getsampwidth() == 2 and src.getnchannels() == 1
    rate = src.getframerate()
    data = src.readframes(src.getnframes())
samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
step = max(1, rate // 11025)
pairs = [sum(samples[i:i + step]) // step for i in range(0, len(samples) - step + 1, step)]
with wave.open(sys.argv[2], "wb") as dst:
    dst.setnchannels(1)
    dst.setsampwidth(1)
    dst.setframerate(rate // step)
    dst.writeframes(bytes((s >> 8) + 128 for s in pairs))
PY
  rm -f "$raw"
}

speak en Hall1_EN "Welcome to the hall."
speak ru Hall1_RU "Добро пожаловать в зал."
speak en Hall2_EN "Stay in the light. They are near."
speak ru Hall2_RU "Держись света. Они рядом."
speak en TorchHint_EN "Not that one. Light the two outer torches."
speak ru TorchHint_RU "Не этот. Зажги два крайних факела."
