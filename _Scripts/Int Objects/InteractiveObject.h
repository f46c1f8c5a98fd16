#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class ObjectData;

// Base of the world objects the player can point at. A bare one shows its name on the prompt
// and does nothing when interacted with.
class InteractiveObject : public platform::Script {
 public:
  // The object's kind: its name on the prompt, its identity in reports. Throws MissingReference
  // when the scene left it unset.
  ObjectData& Info() const { return _info.Require(); }

  // Called with the kind now held (null for empty hands) when the player interacts.
  virtual void Interact(ObjectData* objectInHands);

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  platform::Ref<ObjectData> _info;
};
