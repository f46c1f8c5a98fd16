#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Activates `_targetObject` (`_enable` true) or deactivates it (`_enable` false). Deactivating
// the step's own object still completes: the step needs no routine to do so.
class EnableObjectAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;
  void PlayInstantly() override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::SceneObject> _targetObject;
  bool _enable = false;
};
