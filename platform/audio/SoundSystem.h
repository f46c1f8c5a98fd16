#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/SoundOutput.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class SoundSource;
class Transform;

// Moves every playing source on by the real frame time, once a frame in the input phase (the
// time scale does not pause sound), and ends the ones that played through. A source started
// during a frame starts moving in the next one. In the render phase, after the frame's updates,
// it hands the playing sources and the listener to the output, so a sound started in a frame is
// heard from that frame on.
class SoundSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Sound;

  explicit SoundSystem(Engine& engine) : engine_(engine) {}

  // Null makes the game silent (the default).
  void SetOutput(std::unique_ptr<SoundOutput> output) { output_ = std::move(output); }
  SoundOutput* Output() const { return output_.get(); }
  const std::vector<SoundSource*>& Playing() const { return playing_; }
  // Where the listener stands: the renderer points it at the main camera. Without one, or when it
  // gives null, the listener is at the world's origin.
  void SetListener(std::function<const Transform*()> listener) { listener_ = std::move(listener); }

  void OnPhase(EnginePhase phase) override;

 private:
  friend class SoundSource;
  void Started(SoundSource& source);
  void Stopped(SoundSource& source);

  Engine& engine_;
  void Advance();

  std::unique_ptr<SoundOutput> output_;
  std::function<const Transform*()> listener_;
  std::vector<SoundSource*> playing_;
};

}  // namespace platform
