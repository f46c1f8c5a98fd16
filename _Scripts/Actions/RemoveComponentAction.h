#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Destroys `_componentToRemove`. The step completes first: the component goes only after the
// current pass of the frame, so steps that follow in the same call still find it. It has no
// instant form.
class RemoveComponentAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::Component> _componentToRemove;
};
