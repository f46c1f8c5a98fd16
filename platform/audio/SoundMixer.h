#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/MixerGroup.h"
#include "platform/core/Object.h"

namespace platform {

class AssetStore;

// The asset that sound is routed through: output groups, and float parameters exposed by name
// (volumes in decibels, for instance) that the game may set. Its file names the groups, each by
// name alone or with its parent and its volume (decibels, or the parameter it follows), and the
// parameters with their starting values:
//   { "groups": ["Master", { "name": "Voice", "parent": "Master", "volume": "VoiceVolume" }],
//     "parameters": { "VoiceVolume": 0 } }
class SoundMixer final : public Object {
 public:
  explicit SoundMixer(std::string name = {}) : Object(std::move(name)) {}

  // Makes a parameter settable, starting at `value`.
  void ExposeParameter(std::string name, float value);
  // False, and nothing changes, when no parameter of that name is exposed.
  bool SetParameter(std::string_view name, float value);
  std::optional<float> Parameter(std::string_view name) const;

  MixerGroup& AddGroup(std::string name);
  // The first group of that name, or null.
  MixerGroup* Group(std::string_view name) const;
  const std::vector<std::unique_ptr<MixerGroup>>& Groups() const { return groups_; }

  // Fills an empty mixer from its file (the asset kind's filler). Throws LoadError for a key it
  // does not know, a value of the wrong kind, a group named twice, a parent not
  // listed before its group or a volume that follows no exposed parameter.
  static void Fill(SoundMixer& mixer, const std::string& path, AssetStore& store);

 private:
  // Lets the parameters be found by a string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::unordered_map<std::string, float, NameHash, std::equal_to<>> parameters_;
  std::vector<std::unique_ptr<MixerGroup>> groups_;
};

}  // namespace platform
