#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

// One kind of object the player can point at, carry or need. Shared by reference and never
// changed while the game runs. Two kinds are the same kind when their Ids are equal
// (exact, case-sensitive).
class ObjectData : public platform::Object {
 public:
  const std::string& Id() const { return _id; }
  // Null when the asset has no icon.
  platform::Sprite* Icon() const { return _icon.Get(); }
  // The localized name, looked up at every call so it follows the device language.
  std::string DisplayName() const;

  void DeclareFields(platform::FieldVisitor& f);

 private:
  std::string _id;
  platform::Ref<platform::Sprite> _icon;
  std::string _displayedNameLocKey;
};
