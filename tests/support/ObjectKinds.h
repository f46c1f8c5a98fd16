/*
 * Creates an ObjectData named after the id, then has it declare its fields to a local visitor that
 * writes the id and the name key into the two string fields it knows by name; other fields keep
 * their defaults.
 */
#pragma once

#include <memory>
#include <string>

#include "Data/ObjectData.h"
#include "platform/core/Fields.h"

// Object kinds made in code, their fields set through the same declaration an asset file fills.
inline std::unique_ptr<ObjectData> MakeObjectKind(const std::string& id, const std::string& nameKey = "") {
  class Filler final : public platform::FieldVisitor {
   public:
    Filler(const std::string& id, const std::string& key) : id_(id), key_(key) {}
    void Visit(const char* name, platform::FieldRef field) override {
      auto* text = std::get_if<std::string*>(&field.value);
      if (!text) return;
      if (std::string(name) == "Id") **text = id_;
      // Written even when no key was given, which leaves an empty string.
      if (std::string(name) == "_displayedNameLocKey") **text = key_;
    }

   private:
    const std::string& id_;
    const std::string& key_;
  };
  auto kind = std::make_unique<ObjectData>();
  kind->SetName(id);
  Filler filler(id, nameKey);
  kind->DeclareFields(filler);
  return kind;
}
