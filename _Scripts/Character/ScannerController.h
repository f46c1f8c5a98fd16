#pragma once

#include <functional>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"

class LightAttackController;
class SoundPlayer;
namespace platform {
class SceneObject;
}

// The multitool's scanner mode. Switching on shows the scanner's screen and camera at once, puts
// the player's light out, plays the loop sound and moves the tool at a constant speed to its
// raised position; switching off stops the sound at once and moves the tool back, hiding the
// screen and camera and lighting the player's light only when it has arrived.
//
// The operations the player calls are virtual so that tests can stand a recording double in place.
class ScannerController : public platform::Script {
 public:
  ScannerController();

  // Whether the scanner is on; the light attack is refused meanwhile.
  bool IsInUse() const { return _isScannerOn; }
  // Refused while a light attack is in use.
  virtual void ToggleScanner();
  // Switches off without asking the light attack; does nothing while off.
  virtual void ForceDisableScanner();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  // The tool's rest position, to which every switch-off returns it.
  void OnFirstFrame() override;

 private:
  LightAttackController& AttackController();
  void SetScannerOn();
  void SetScannerOff();
  void ShowScannerScreen(bool show);
  // Local position only; a tool already at the target arrives inside the starting call.
  platform::Routine MoveMultiToolAnimRoutine(platform::Vector3 endLocalPosition, float animSpeed,
                                             std::function<void()> endCallback);

  float _multiToolSwitchAnimSpeed = 0.0f;
  platform::Ref<platform::SceneObject> _scannerScreen;
  platform::Ref<platform::SceneObject> _scannerCamera;
  platform::Ref<platform::SceneObject> _playerLightSource;
  platform::Ref<platform::Transform> _multiToolTransform;
  platform::Ref<platform::Transform> _multiToolOnPositionHolder;
  platform::Ref<SoundPlayer> _scannerLoopSound;

  platform::Ref<LightAttackController> _lightAttackController;
  platform::Vector3 _defaultMultiToolLocalPosition{0.0f};
  bool _isScannerOn = false;
};
