#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"

class ObjectData;

// One in-hands model: a scene object that shows one object kind in the player's hands.
class ObjectDummyView : public platform::Script {
 public:
  // The kind this model shows; null when the scene left it unset.
  ObjectData* Info() const { return _info.Get(); }
  // Activates or deactivates the model's own scene object.
  void Show(bool show);

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  platform::Ref<ObjectData> _info;
};
