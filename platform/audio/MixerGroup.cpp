/*
 * Turns decibel volumes into an amplitude factor, multiplied up the chain of parents.
 */
#include "platform/audio/MixerGroup.h"

#include <cmath>

#include "platform/audio/SoundMixer.h"

namespace platform {

float MixerGroup::VolumeDecibels() const {
  if (const float* fixed = std::get_if<float>(&volume_)) return *fixed;
  return mixer_->Parameter(std::get<std::string>(volume_)).value_or(0.0f);
}

float MixerGroup::Gain() const {
  float gain = 1.0f;
  for (const MixerGroup* group = this; group; group = group->parent_) {
    // A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. Parents must not form a
    // ring, or the walk would not end.
    gain *= std::pow(10.0f, group->VolumeDecibels() / 20.0f);
  }
  return gain;
}

}  // namespace platform
