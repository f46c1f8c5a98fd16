#pragma once

#include <memory>
#include <vector>

#include "platform/audio/SoundOutput.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class SoundSource;

// Moves every playing source on by the real frame time, once a frame in the input phase (the
// time scale does not pause sound), ends the ones that played through, then hands the rest to the
// output. A source started during a frame starts moving in the next one.
class SoundSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Sound;

  explicit SoundSystem(Engine& engine) : engine_(engine) {}

  // Null makes the game silent (the default).
  void SetOutput(std::unique_ptr<SoundOutput> output) { output_ = std::move(output); }
  SoundOutput* Output() const { return output_.get(); }
  const std::vector<SoundSource*>& Playing() const { return playing_; }

  void OnPhase(EnginePhase phase) override;

 private:
  friend class SoundSource;
  void Started(SoundSource& source);
  void Stopped(SoundSource& source);

  Engine& engine_;
  std::unique_ptr<SoundOutput> output_;
  std::vector<SoundSource*> playing_;
};

}  // namespace platform
