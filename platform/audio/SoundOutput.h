#pragma once

#include <span>

namespace platform {

class SoundSource;
class Transform;

// Where sound goes: a backend voices what the playing sources hold. Without one the game is
// silent and nothing else changes, since playback is timed by the sources themselves.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Once a frame, after the frame's updates: every source that is playing, with its clip,
  // playback time, volume, pitch, spatial settings and output group, and the listener's pose
  // (null: at the world's origin, facing forward). A source missing since the last call has
  // stopped.
  virtual void Mix(std::span<SoundSource* const> playing, const Transform* listener, float realFrameTime) = 0;
};

}  // namespace platform
