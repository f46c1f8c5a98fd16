#pragma once

#include <string>

#include "platform/core/Object.h"

namespace platform {

class SoundMixer;

// One output of a mixer; sources send their sound to a group. Owned by its mixer.
class MixerGroup final : public Object {
 public:
  MixerGroup(SoundMixer& mixer, std::string name) : Object(std::move(name)), mixer_(&mixer) {}
  SoundMixer& Mixer() const { return *mixer_; }

 private:
  SoundMixer* mixer_;
};

}  // namespace platform
