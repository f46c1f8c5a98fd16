#pragma once

#include <string>
#include <variant>

#include "platform/core/Object.h"

namespace platform {

class SoundMixer;

// One output of a mixer; sources send their sound to a group, and a group sends its sound on to
// its parent. Its volume, in decibels, is fixed or follows one of the mixer's exposed parameters.
// Owned by its mixer.
class MixerGroup final : public Object {
 public:
  MixerGroup(SoundMixer& mixer, std::string name) : Object(std::move(name)), mixer_(&mixer) {}
  SoundMixer& Mixer() const { return *mixer_; }

  // Null for a group that sends straight to the output.
  MixerGroup* Parent() const { return parent_; }
  void SetParent(MixerGroup* parent) { parent_ = parent; }
  void SetVolume(float decibels) { volume_ = decibels; }
  // The volume reads that parameter from now on; 0 dB while the mixer does not expose it.
  void FollowParameter(std::string parameter) { volume_ = std::move(parameter); }
  float VolumeDecibels() const;
  // The amplitude factor of this group and every group above it.
  float Gain() const;

 private:
  SoundMixer* mixer_;
  MixerGroup* parent_ = nullptr;
  std::variant<float, std::string> volume_ = 0.0f;
};

}  // namespace platform
