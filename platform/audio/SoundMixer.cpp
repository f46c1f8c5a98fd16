#include "platform/audio/SoundMixer.h"

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

DataLocation AtIndex(const DataLocation& where, std::size_t index) {
  DataLocation inner = where;
  inner.field += "[" + std::to_string(index) + "]";
  inner.position += "/" + std::to_string(index);
  return inner;
}

void ReadGroups(SoundMixer& mixer, const Json& groups, const DataLocation& where) {
  if (!groups.is_array()) RefuseValue(where, "an array of group names", groups);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const DataLocation at = AtIndex(where, i);
    if (!groups[i].is_string() || groups[i].get<std::string>().empty()) RefuseValue(at, "a group name", groups[i]);
    const std::string name = groups[i].get<std::string>();
    if (mixer.Group(name)) throw LoadError(at, "the group '" + name + "' is named twice");
    mixer.AddGroup(name);
  }
}

void ReadParameters(SoundMixer& mixer, const Json& parameters, const DataLocation& where) {
  if (!parameters.is_object()) RefuseValue(where, "an object of parameter values by name", parameters);
  for (const auto& [name, value] : parameters.items()) {
    if (!value.is_number()) RefuseValue(AtKey(where, name), "a number", value);
    mixer.ExposeParameter(name, value.get<float>());
  }
}

}  // namespace

static const RegisterAssetKind<SoundMixer> kind(&SoundMixer::Fill);
static const RegisterAssetPart<MixerGroup, SoundMixer> groupKind([](const SoundMixer& mixer, const std::string& name) {
  return mixer.Group(name);
});

void SoundMixer::Fill(SoundMixer& mixer, const std::string& path, AssetStore& store) {
  const Json document = store.ReadJson(path);
  const DataLocation where{path, {}, {}, {}, {}};
  if (!document.is_object()) RefuseValue(where, "an object with \"groups\" and \"parameters\"", document);
  for (const auto& [key, value] : document.items()) {
    if (key == "groups") {
      ReadGroups(mixer, value, AtKey(where, key));
    } else if (key == "parameters") {
      ReadParameters(mixer, value, AtKey(where, key));
    } else {
      throw LoadError(AtKey(where, key), "not a key of a mixer (groups, parameters)");
    }
  }
}

void SoundMixer::ExposeParameter(std::string name, float value) {
  if (SetParameter(name, value)) return;
  parameters_.emplace_back(std::move(name), value);
}

bool SoundMixer::SetParameter(std::string_view name, float value) {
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
