#pragma once

#include "Character/Inventory.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Script.h"
#include "platform/Transform.h"

class InteractiveController;
class LightAttackController;
class ObjectData;
class ObjectDummyView;
class ObjectsViewManager;
class ScannerController;
class SoundPlayer;

// The player: polls the action keys and hands each to its owner, owns the inventory and what is
// held, and is the one way the rest of the game reaches the player.
//
// Siblings on the player's object are looked up on first use and kept until they are gone.
class Character : public platform::Script {
 public:
  // The player of the loaded level; set at creation, never cleared.
  static platform::Ref<Character> Instance;

  Character();

  ::Inventory& Inventory() { return _inventory; }
  platform::Transform& Transform();
  InteractiveController& IntController();

  // Adds the kind to the inventory (when new; its add event runs inside this call) and holds it,
  // with every in-hands model hidden. Returns the kind's first model, still hidden, or null.
  ObjectDummyView* OnPickupObject(ObjectData& objectData);
  // Holds the kind and shows only its models.
  void SetObjectInHands(ObjectData& objectInfo);
  void FreeHands();
  // Frees the hands first when they hold a kind with the same Id, then removes the kind.
  void RemoveInventoryItem(ObjectData& objectData);
  void DisableInteractions(bool disable);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  template <class T>
  T& Sibling(platform::Ref<T>& cache);
  LightAttackController& AttackController();
  ObjectsViewManager& ObjViewManager();
  ::ScannerController& ScannerController();

  void HandleInput();

  platform::Ref<SoundPlayer> _pickupSoundPlayer;

  platform::Ref<LightAttackController> _attackController;
  platform::Ref<ObjectsViewManager> _viewManager;
  platform::Ref<InteractiveController> _intControl;
  platform::Ref<::ScannerController> _scannerController;
  platform::Ref<platform::Transform> _transform;

  ::Inventory _inventory;
  platform::Vector3 _startPosition{0.0f};
  platform::Quaternion _startRotation = platform::IdentityRotation();
};
