#include "Character/Character.h"

#include "Audio/SoundPlayer.h"
#include "Character/InteractiveController.h"
#include "Character/LightAttackController.h"
#include "Character/ScannerController.h"
#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"

static const platform::RegisterComponent<Character> registration("Character");

platform::Ref<Character> Character::Instance;

Character::Character() {
  _attackController.SetFieldName("_attackController");
  _viewManager.SetFieldName("_viewManager");
  _intControl.SetFieldName("_intControl");
  _scannerController.SetFieldName("_scannerController");
  _transform.SetFieldName("_transform");
}

void Character::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_pickupSoundPlayer", _pickupSoundPlayer);
}

template <class T>
T& Character::Sibling(platform::Ref<T>& cache) {
  if (!cache) cache = Owner().Find<T>();
  return cache.Require();
}

platform::Transform& Character::Transform() { return Sibling(_transform); }
InteractiveController& Character::IntController() { return Sibling(_intControl); }
LightAttackController& Character::AttackController() { return Sibling(_attackController); }
ObjectsViewManager& Character::ObjViewManager() { return Sibling(_viewManager); }
ScannerController& Character::ScannerController() { return Sibling(_scannerController); }

void Character::OnCreate() {
  Instance = this;
  _startPosition = Transform().Position();
  _startRotation = Transform().Rotation();
}

void Character::OnFrame() { HandleInput(); }

// Each key acts on its own; several can act in one frame, in this order.
void Character::HandleInput() {
  using platform::Key;
  using platform::TouchInput;
  if (TouchInput::KeyWentDown(Key::E)) IntController().Interact();
  if (TouchInput::KeyWentDown(Key::Tab)) UIManager::Instance->GamePanel().ToggleInventoryPanel();
  if (TouchInput::KeyWentDown(Key::Q)) {
    AttackController().StartLightAttackCharge();
  } else if (TouchInput::KeyReleased(Key::Q)) {
    AttackController().ReleaseLightAttack();
  }
  if (TouchInput::KeyWentDown(Key::R)) ScannerController().ToggleScanner();
}

ObjectDummyView* Character::OnPickupObject(ObjectData& objectData) {
  _inventory.AddObject(objectData);
  _inventory.SetObjectInHands(objectData);
  ObjViewManager().HideAll();
  _pickupSoundPlayer->Play();
  return ObjViewManager().GetObjectView(objectData.Id());
}

void Character::SetObjectInHands(ObjectData& objectInfo) {
  _inventory.SetObjectInHands(objectInfo);
  ObjViewManager().ShowObjectView(objectInfo.Id());
}

void Character::FreeHands() {
  _inventory.FreeHands();
  ObjViewManager().HideAll();
}

void Character::RemoveInventoryItem(ObjectData& objectData) {
  if (const ObjectData* held = _inventory.ObjectInHands(); held && held->Id() == objectData.Id()) FreeHands();
  _inventory.RemoveObject(objectData);
}

void Character::DisableInteractions(bool disable) { IntController().Disable(disable); }
