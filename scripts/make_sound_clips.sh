#!/usr/bin/env bash
# Makes the demo's short sound clips (footsteps, a torch catching fire) from shaped noise, as
# 11025 Hz 8-bit mono WAV files. The same seed gives the same files; the clips are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 - <<'PY'
import math, random, wave

RATE = 11025

def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(max(0, min(255, int(s * 127) + 128)) for s in samples))

def step(seed, seconds, tone):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    low = 0.0
    samples = []
    for i in range(n):
        low += (rng.uniform(-1, 1) - low) * 0.25  # a dull scuff rather than a hiss
        thump = math.sin(2 * math.pi * tone * i / RATE)
        samples.append((0.7 * low + 0.3 * thump) * math.exp(-i / (n / 5)))
    return samples

def flare(seed, seconds):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    return [rng.uniform(-1, 1) * math.sin(math.pi * i / n) * 0.6 for i in range(n)]

write("Assets/Audio/Step1.wav", step(1, 0.14, 90))
write("Assets/Audio/Step2.wav", step(2, 0.12, 110))
write("Assets/Audio/TorchLit.wav", flare(3, 0.5))
PY
