#pragma once

#include "Character/Inventory.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

class FirstPersonCharacterInput;
class FirstPersonCharacterLookInput;
class InteractiveController;
class LightAttackController;
class ObjectData;
class ObjectDummyView;
class ObjectsViewManager;
class ScannerController;
class SoundAction;
class SoundPlayer;
namespace platform {
class RigidBody;
class ScreenEffectProfile;
}  // namespace platform

// The player: polls the action keys and hands each to its owner, owns the inventory and what is
// held, and is the one way the rest of the game reaches the player.
//
// A capture freezes the controls, flies the view camera towards a look point while it turns to
// face it, then has the game-over manager reset the level and puts the player back at the start
// pose with the controls restored. The inventory and the hands stay as they are.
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

  // Starts a capture, unless one is running. The camera routine's first step runs inside this
  // call; with a capture time of 0 or less the whole capture, reset included, does.
  void OnCaptured(platform::Transform& cameraLookTarget);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  template <class T>
  T& Sibling(platform::Ref<T>& cache);
  platform::RigidBody& Rigidbody();
  LightAttackController& AttackController();
  ObjectsViewManager& ObjViewManager();
  ::ScannerController& ScannerController();
  FirstPersonCharacterLookInput& LookInput();
  FirstPersonCharacterInput& MoveInput();

  void HandleInput();
  platform::Routine CaptureAnimationRoutine(platform::Ref<platform::Transform> cameraLookTarget);
  void OnCaptureAnimationEnd();
  void SetTransform(const platform::Vector3& position, const platform::Quaternion& rotation);
  void ResetCaptured();
  // Switches the profile's chromatic aberration, when it has one.
  void SetChromaticAberration(bool active);

  platform::Ref<platform::Transform> _mainCamera;
  float _captureAnimationTime = 0.0f;
  platform::Ref<platform::ScreenEffectProfile> _mainCamProfile;
  platform::Ref<SoundPlayer> _pickupSoundPlayer;
  platform::Ref<SoundAction> _screamSound;

  platform::Ref<platform::RigidBody> _rigidbody;
  platform::Ref<LightAttackController> _attackController;
  platform::Ref<ObjectsViewManager> _viewManager;
  platform::Ref<InteractiveController> _intControl;
  platform::Ref<::ScannerController> _scannerController;
  platform::Ref<FirstPersonCharacterLookInput> _lookInput;
  platform::Ref<FirstPersonCharacterInput> _moveInput;
  platform::Ref<platform::Transform> _transform;

  ::Inventory _inventory;
  platform::Vector3 _startPosition{0.0f};
  platform::Quaternion _startRotation = platform::IdentityRotation();
  bool _isCaptured = false;
  platform::Tween _captureLook;
};
