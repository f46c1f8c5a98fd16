#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

class ObjectData;

// Takes an object kind from the player, freeing the hands first when they hold that kind. It
// has no instant form.
class RemoveInventoryItemAction : public MyAction {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  platform::Ref<ObjectData> _objectToRemove;
};
