#pragma once

#include <span>

namespace platform {

class SoundSource;

// Where sound goes: a device backend mixes what the playing sources hold. Without one the game
// is silent and nothing else changes, since playback is timed by the sources themselves.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Once a frame, after playback has moved on by the frame's real time: every source that is
  // playing, with its clip, playback time, volume, pitch, spatial settings and output group.
  virtual void Mix(std::span<SoundSource* const> playing, float realFrameTime) = 0;
};

}  // namespace platform
