#pragma once

#include "Int Objects/InteractiveObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

class MyAction;
class ObjectDummyView;

// A world object that goes into the player's inventory: it flies into the in-hands model of its
// kind and disappears (at once when the kind has no model), while the game asks for an advert,
// reports the pick-up, hides the object's world marker and plays its own pick-up step.
class PickableObject : public InteractiveObject {
 public:
  static constexpr float PickupAnimTime = 0.15f;

  // Taken once; the held kind plays no part.
  void Interact(ObjectData* objectInHands) override;

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  // The collider on this object itself, looked up on first use.
  platform::Collider* MainCollider();
  // Moves towards the model as it is in each frame, so the object follows the player's hands.
  platform::Routine PickupAnimRoutine();

  platform::Ref<platform::SceneObject> _linkedHighlight;
  platform::Ref<MyAction> _pickupAction;
  platform::Ref<ObjectDummyView> _dummy;
  bool _isInUse = false;
  platform::Ref<platform::Collider> _coll;
};
