/*
 * Keeps a mixer's named parameters and its groups, both searched by name from the first added.
 * Groups are held through pointers, so a reference from AddGroup stays good as more are added.
 */
#include "platform/SoundMixer.h"

namespace platform {

void SoundMixer::ExposeParameter(std::string name, float value) {
  // A name exposed twice has its value replaced, which keeps names unique.
  if (SetParameter(name, value)) return;
  parameters_.emplace_back(std::move(name), value);
}

bool SoundMixer::SetParameter(std::string_view name, float value) {
  // Find is const to serve readers too; the cast is sound because this method is not const.
  auto* parameter = const_cast<float*>(Find(name));
  if (!parameter) return false;
  *parameter = value;
  return true;
}

std::optional<float> SoundMixer::Parameter(std::string_view name) const {
  const float* parameter = Find(name);
  return parameter ? std::optional<float>(*parameter) : std::nullopt;
}

const float* SoundMixer::Find(std::string_view name) const {
  for (const auto& [key, value] : parameters_) {
    if (key == name) return &value;
  }
  return nullptr;
}

MixerGroup& SoundMixer::AddGroup(std::string name) {
  groups_.push_back(std::make_unique<MixerGroup>(*this, std::move(name)));
  return *groups_.back();
}

MixerGroup* SoundMixer::Group(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->Name() == name) return group.get();
  }
  return nullptr;
}

}  // namespace platform
