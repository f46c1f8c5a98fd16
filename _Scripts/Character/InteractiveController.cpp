#include "Character/InteractiveController.h"

#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "Int Objects/InteractiveObject.h"
#include "UI/Panels/GamePanel.h"
#include "UI/UIManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<InteractiveController> registration("InteractiveController");

void InteractiveController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_maxDistance", _maxDistance);
  f("_interactiveMask", _interactiveMask);
}

void InteractiveController::OnFrame() {
  if (_isDisabled) return;
  CheckObjectPointed();
}

// The prompt changes only when the pointed object does: turning from one object straight to
// another switches it within the frame, and the name is not looked up again while it stays.
void InteractiveController::CheckObjectPointed() {
  platform::SceneObject* hit = Raycast();
  InteractiveObject* pointed = hit ? hit->Find<InteractiveObject>() : nullptr;
  if (!pointed) {
    ResetHighlightObject();
  } else if (!(_pointedObject == pointed)) {
    HighlightObject(*pointed);
  }
}

platform::SceneObject* InteractiveController::Raycast() {
  platform::Camera* camera = MainCamera();
  if (!camera) return nullptr;
  const platform::Transform& view = camera->OwnTransform();
  const auto hit = platform::Physics::Raycast(view.Position(), view.Forward(), _maxDistance, _interactiveMask);
  return hit ? hit->object : nullptr;
}

void InteractiveController::HighlightObject(InteractiveObject& intObject) {
  _pointedObject = &intObject;
  if (GamePanel* panel = Panel()) {
    panel->ShowInteractionButton(true);
    panel->ShowObjectName(intObject.Info().DisplayName());
  }
}

void InteractiveController::ResetHighlightObject() {
  _pointedObject = nullptr;
  if (GamePanel* panel = Panel()) {
    panel->HideObjectName();
    panel->ShowInteractionButton(false);
  }
}

// A scene without an interface (a player on its own) points and interacts all the same; the hide
// runs in every frame that points at nothing, so a missing manager must not cost an error line
// each frame.
GamePanel* InteractiveController::Panel() const {
  return UIManager::Instance ? &UIManager::Instance->GamePanel() : nullptr;
}

platform::Camera* InteractiveController::MainCamera() {
  if (!_mainCamera) _mainCamera = platform::Camera::MainCamera();
  if (!_mainCamera && !_reportedNoCamera) {
    _reportedNoCamera = true;
    platform::Log::Error("InteractiveController on " + Owner().Name() + " finds no main camera to point with.");
  }
  return _mainCamera.Get();
}

void InteractiveController::Interact() {
  if (_isDisabled || !_pointedObject) return;
  _pointedObject->Interact(Character::Instance->Inventory().ObjectInHands());
}

void InteractiveController::Disable(bool disable) {
  _isDisabled = disable;
  if (disable) ResetHighlightObject();
}
