#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/render/Camera.h"

class GamePanel;
class InteractiveObject;

// The player's pointing ray and interaction prompt: each frame one ray from the main camera
// finds the interactive object in view, whose localized name the game panel then shows.
class InteractiveController : public platform::Script {
 public:
  // Hands the kind now held to the pointed object; nothing while disabled or with nothing pointed.
  void Interact();
  // While disabled no ray is cast and Interact does nothing; disabling hides the prompt.
  void Disable(bool disable);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFrame() override;

 private:
  void CheckObjectPointed();
  // The scene object of the nearest collider hit (not its parent's), or null.
  platform::SceneObject* Raycast();
  void HighlightObject(InteractiveObject& intObject);
  void ResetHighlightObject();
  // The level's game panel; null in a scene without an interface manager.
  GamePanel* Panel() const;
  // Looked up again whenever the cached one is gone; null, with one error line, when there is none.
  platform::Camera* MainCamera();

  float _maxDistance = 0.0f;
  platform::LayerMask _interactiveMask = 0;
  platform::Ref<platform::Camera> _mainCamera;
  platform::Ref<InteractiveObject> _pointedObject;
  bool _isDisabled = false;
  bool _reportedNoCamera = false;
};
