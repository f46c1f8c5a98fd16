#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ObjectData;

// Gives the player an object kind and holds it, every in-hands model hidden, then hides the
// world object that stood for it (when set). It has no instant form.
class PickupItemAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Ref<platform::SceneObject> _view;
  platform::Ref<ObjectData> _itemData;
};
