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

// A group's volume: decibels, or the name of the exposed parameter it follows.
void ReadVolume(MixerGroup& group, const Json& volume, const DataLocation& where) {
  if (volume.is_number()) {
    group.SetVolume(volume.get<float>());
  } else if (volume.is_string()) {
    const std::string parameter = volume.get<std::string>();
    if (!group.Mixer().Parameter(parameter)) throw LoadError(where, "the mixer exposes no parameter '" + parameter + "'");
    group.FollowParameter(parameter);
  } else {
    RefuseValue(where, "decibels or a parameter name", volume);
  }
}

// { "name": "Voice", "parent": "Master", "volume": "VoiceVolume" }; the parent comes earlier in
// the list, so groups form a tree.
void ReadGroupSettings(SoundMixer& mixer, MixerGroup& group, const Json& settings, const DataLocation& where) {
  for (const auto& [key, value] : settings.items()) {
    const DataLocation at = AtKey(where, key);
    if (key == "parent") {
      if (!value.is_string()) RefuseValue(at, "a group name", value);
      MixerGroup* parent = mixer.Group(value.get<std::string>());
      if (!parent || parent == &group) throw LoadError(at, "no group '" + value.get<std::string>() + "' is listed before it");
      group.SetParent(parent);
    } else if (key == "volume") {
      ReadVolume(group, value, at);
    } else if (key != "name") {
      throw LoadError(at, "not a key of a mixer group (name, parent, volume)");
    }
  }
}

void ReadGroups(SoundMixer& mixer, const Json& groups, const DataLocation& where) {
  if (!groups.is_array()) RefuseValue(where, "an array of group names", groups);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const DataLocation at = AtIndex(where, i);
    const Json& name = groups[i].is_object() ? groups[i].value("name", Json()) : groups[i];
    if (!name.is_string() || name.get<std::string>().empty()) RefuseValue(at, "a group name or an object with a \"name\"", groups[i]);
    if (mixer.Group(name.get<std::string>())) throw LoadError(at, "the group '" + name.get<std::string>() + "' is named twice");
    MixerGroup& group = mixer.AddGroup(name.get<std::string>());
    if (groups[i].is_object()) ReadGroupSettings(mixer, group, groups[i], at);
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
    if (key != "groups" && key != "parameters") throw LoadError(AtKey(where, key), "not a key of a mixer (groups, parameters)");
  }
  // Parameters first, so that a group can follow one wherever the file lists it.
  if (document.contains("parameters")) ReadParameters(mixer, document["parameters"], AtKey(where, "parameters"));
  if (document.contains("groups")) ReadGroups(mixer, document["groups"], AtKey(where, "groups"));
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
