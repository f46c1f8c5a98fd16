#pragma once

#include <vector>

#include "Int Objects/InteractiveObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class MyAction;

// A world object used once, optionally only while a required kind is held (two kinds with the
// same Id count as one). Failing the requirement plays the no-requirement steps, every time.
// The held kind is not consumed. The torch puzzle resets it for another use.
class UsableObject : public InteractiveObject {
 public:
  void Interact(ObjectData* objectInHands) override;
  // Ready for use again; the glow and the world marker stay hidden.
  void ResetUsed();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  virtual void Use();

 private:
  bool MeetsRequirement(const ObjectData* objectInHands) const;

  platform::Ref<ObjectData> _requiredObject;
  std::vector<platform::Ref<MyAction>> _useActions;
  std::vector<platform::Ref<MyAction>> _noRequirementsActions;
  std::vector<platform::Ref<MyAction>> _resetActions;
  platform::Ref<platform::SceneObject> _linkedHighlight;
  bool _isUsed = false;
};
