/*
 * Builds a mixer from a JSON file and answers lookups of its parameters and groups by name. Fill
 * checks the top-level keys, exposes the parameters, then adds the groups in file order, linking
 * each to its parent and volume as it goes. Bad data is refused with a location that is extended
 * at every level of the file. Afterwards a group that follows a parameter holds just its name, so
 * SetParameter changes the value in one place for all its followers.
 */
#include "platform/audio/SoundMixer.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

using Json = JsonValue;
// The groups read so far by name, so that a long list is read in one pass.
using GroupsByName = std::unordered_map<std::string_view, MixerGroup*>;

// Extends both forms of the location: index 2 adds "[2]" to the field and "/2" to the position.
DataLocation AtIndex(const DataLocation& where, std::size_t index) {
  DataLocation inner = where;
  inner.field += "[" + std::to_string(index) + "]";
  inner.position += "/" + std::to_string(index);
  return inner;
}

// A group's volume: decibels, or the name of the exposed parameter it follows.
void ReadVolume(MixerGroup& group, const Json& volume, const DataLocation& where) {
  if (volume.IsNumber()) {
    group.SetVolume(ReadFloat(volume, where));
  } else if (volume.IsString()) {
    const std::string parameter(volume.String());
    // Refusing an unknown name at load time matters because a group that follows an unexposed
    // parameter would otherwise just play at 0 dB.
    if (!group.Mixer().Parameter(parameter)) throw LoadError(where, "the mixer exposes no parameter '" + parameter + "'");
    group.FollowParameter(parameter);
  } else {
    RefuseValue(where, "decibels or a parameter name", volume);
  }
}

// GroupSlot indexes the values picked by these keys, so the two lists must keep the same order.
constexpr std::array<std::string_view, 3> kGroupKeys = {"name", "parent", "volume"};
enum GroupSlot { kName, kParent, kVolume };

// { "name": "Voice", "parent": "Master", "volume": "VoiceVolume" }; the parent comes earlier in
// the list, so groups form a tree.
void ReadGroupSettings(const GroupsByName& listed, MixerGroup& group, const Json& settings, const DataLocation& where) {
  std::array<std::optional<Json>, kGroupKeys.size()> given;
  if (const auto fault = PickKeys(settings, kGroupKeys, given.data())) {
    RefuseKey(where, *fault, kGroupKeys, "a mixer group");
  }
  if (const auto& parentName = given[kParent]) {
    const DataLocation at = AtKey(where, "parent");
    if (!parentName->IsString()) RefuseValue(at, "a group name", *parentName);
    const std::string name(parentName->String());
    const auto parent = listed.find(name);
    // The group is already in the list when its own settings are read, so naming itself as parent
    // needs the second test. With only earlier groups allowed, no cycle of parents can form.
    if (parent == listed.end() || parent->second == &group) throw LoadError(at, "no group '" + name + "' is listed before it");
    group.SetParent(parent->second);
  }
  if (const auto& volume = given[kVolume]) ReadVolume(group, *volume, AtKey(where, "volume"));
}

void ReadGroups(SoundMixer& mixer, const Json& groups, const DataLocation& where) {
  if (!groups.IsArray()) RefuseValue(where, "an array of group names", groups);
  GroupsByName listed;
  std::size_t i = 0;
  for (const Json entry : groups.Items()) {
    const DataLocation at = AtIndex(where, i++);
    const Json name = entry.IsObject() ? entry.Find("name").value_or(Json()) : entry;
    if (!name.IsString() || name.String().empty()) RefuseValue(at, "a group name or an object with a \"name\"", entry);
    const std::string groupName(name.String());
    if (listed.contains(groupName)) throw LoadError(at, "the group '" + groupName + "' is named twice");
    MixerGroup& group = mixer.AddGroup(groupName);
    // The map stores only a view, so the key is taken from the group and not from groupName, which
    // dies at the end of this pass. Listing the group before reading its settings lets later
    // entries name it as their parent.
    listed.emplace(group.Name(), &group);
    // An entry that is just a name keeps the defaults: no parent and a fixed volume of 0 dB.
    if (entry.IsObject()) ReadGroupSettings(listed, group, entry, at);
  }
}

void ReadParameters(SoundMixer& mixer, const Json& parameters, const DataLocation& where) {
  if (!parameters.IsObject()) RefuseValue(where, "an object of parameter values by name", parameters);
  for (const auto& [name, value] : parameters.Fields()) {
    mixer.ExposeParameter(std::string(name), ReadFloat(value, AtKey(where, std::string(name))));
  }
}

}  // namespace

static const RegisterAssetKind<SoundMixer> kind(&SoundMixer::Fill);
// Lets a group be found as a named part of its mixer; Group gives null for a name that the mixer
// does not have.
static const RegisterAssetPart<MixerGroup, SoundMixer> groupKind([](const SoundMixer& mixer, const std::string& name) {
  return mixer.Group(name);
});

void SoundMixer::Fill(SoundMixer& mixer, const std::string& path, AssetStore& store) {
  const JsonDocument file = store.ReadJson(path);
  const Json document = file.Root();
  const DataLocation where{path, {}, {}, {}, {}};
  if (!document.IsObject()) RefuseValue(where, "an object with \"groups\" and \"parameters\"", document);
  CheckJsonKeys(document, {"groups", "parameters"}, where, "a mixer");
  // Parameters first, so that a group can follow one wherever the file lists it.
  if (const auto parameters = document.Find("parameters")) {
    ReadParameters(mixer, *parameters, AtKey(where, "parameters"));
  }
  if (const auto groups = document.Find("groups")) ReadGroups(mixer, *groups, AtKey(where, "groups"));
}

// Exposing a name again replaces its value.
void SoundMixer::ExposeParameter(std::string name, float value) { parameters_.insert_or_assign(std::move(name), value); }

// Changes only a parameter that is already exposed; an unknown name returns false and adds
// nothing.
bool SoundMixer::SetParameter(std::string_view name, float value) {
  const auto parameter = parameters_.find(name);
  if (parameter == parameters_.end()) return false;
  parameter->second = value;
  return true;
}

std::optional<float> SoundMixer::Parameter(std::string_view name) const {
  const auto parameter = parameters_.find(name);
  return parameter != parameters_.end() ? std::optional<float>(parameter->second) : std::nullopt;
}

// Each group is allocated on its own, so references and parent pointers to it stay valid while the
// vector grows. Repeated names are not refused here but in ReadGroups.
MixerGroup& SoundMixer::AddGroup(std::string name) {
  groups_.push_back(std::make_unique<MixerGroup>(*this, std::move(name)));
  return *groups_.back();
}

// Searches in the order of adding, so the first group of that name wins.
MixerGroup* SoundMixer::Group(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->Name() == name) return group.get();
  }
  return nullptr;
}

}  // namespace platform
