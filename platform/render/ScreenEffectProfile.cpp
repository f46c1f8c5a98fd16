/*
 * Fills a screen-effect profile from its JSON file. Fill looks up each key of the root object in a
 * fixed table of effect kinds, has the matching entry add that effect to the profile, and lets a
 * FieldReader read the key's value into it.
 */
#include "platform/render/ScreenEffectProfile.h"

#include <array>
#include <string_view>

#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

struct EffectKind {
  std::string_view name;
  ScreenEffect& (*add)(ScreenEffectProfile& profile);
};

template <class T>
ScreenEffect& AddEffect(ScreenEffectProfile& profile) {
  return profile.Add<T>();
}

// A file can name only the kinds listed here, spelled exactly so; a new effect class needs a row
// of its own.
constexpr std::array<EffectKind, 3> kEffectKinds{{
    {"ChromaticAberration", &AddEffect<ChromaticAberration>},
    {"DepthOfField", &AddEffect<DepthOfField>},
    {"LensDistortion", &AddEffect<LensDistortion>},
}};

const EffectKind* FindKind(std::string_view name) {
  for (const EffectKind& kind : kEffectKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string KindNames() {
  std::string names;
  for (const EffectKind& kind : kEffectKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

}  // namespace

// Fill takes the profile by reference, so the kind is registered with a factory and a filler: the
// store enters the profile empty, then fills it.
static const RegisterAssetKind<ScreenEffectProfile> kind(&ScreenEffectProfile::Fill);

void ScreenEffectProfile::Fill(ScreenEffectProfile& profile, const std::string& path, AssetStore& store) {
  const JsonDocument document = store.ReadJson(path);
  const JsonValue effects = document.Root();
  const DataLocation where{path, {}, {}, {}, {}};
  if (!effects.IsObject()) RefuseValue(where, "an object of effects by kind", effects);
  for (const auto& [key, fields] : effects.Fields()) {
    const std::string name(key);
    const DataLocation at = AtKey(where, name);
    const EffectKind* effectKind = FindKind(name);
    if (!effectKind) throw LoadError(at, "not a screen effect kind (" + KindNames() + ")");
    FieldReader reader(fields, at, store, nullptr);
    reader.Read(effectKind->add(profile));
  }
}

}  // namespace platform
