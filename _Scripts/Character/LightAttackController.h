#pragma once

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"

class MultiToolShatters;
class ScannerController;
class SoundPlayer;
namespace platform {
class ObjectTemplate;
class SceneObject;
class ScreenEffectProfile;
class UiImage;
}  // namespace platform

// The multitool's light attack. A press fires it at once unless the scanner is on or the cooldown
// runs: the light flashes for a moment (then the blades go back to rest), the lens pulses, a scan
// effect is spawned, the tool recoils and comes back, and the cooldown meter fills until the next
// attack is allowed. Releasing the key changes nothing.
//
// The operations the player calls are virtual so that tests can stand a recording double in place.
class LightAttackController : public platform::Script {
 public:
  LightAttackController();

  virtual void StartLightAttackCharge();
  // Nothing is held at the press, so there is nothing to let go of.
  virtual void ReleaseLightAttack();
  // From an attack until its recoil has come back; the scanner refuses to toggle meanwhile.
  bool IsInUse() const { return _isInUse; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  // Counts the cooldown down and shows its elapsed share; hides the meter while none runs.
  void OnFrame() override;

 private:
  ::ScannerController& ScannerController();
  void LightAttack();
  void StartRecoil();
  platform::Routine DisableLightRoutine(float delay);
  platform::Routine DistortionRoutine(float animDuration);

  platform::Ref<MultiToolShatters> _shatters;
  platform::Ref<platform::Transform> _multiToolTransform;
  platform::Ref<platform::Transform> _multiToolRecoilPositionHolder;
  float _recoilInTime = 0.3f;
  float _recoilOutTime = 1.0f;
  platform::Ref<platform::SceneObject> _lightObject;
  float _cooldownTime = 10.0f;
  platform::Ref<platform::ScreenEffectProfile> _postProcessVolumeProfile;
  float _lightDuration = 0.3f;
  float _distortionAnimDuration = 0.0f;
  platform::Vector2 _distortionAnimationLimits{0.0f};
  platform::Vector2 _dofAnimationLimits{0.0f};
  platform::Ref<platform::Transform> _scanSpawnPoint;
  platform::Ref<platform::ObjectTemplate> _scanFxPrefab;
  platform::Ref<SoundPlayer> _attackSound;
  platform::Ref<SoundPlayer> _chargeSound;
  platform::Ref<platform::UiImage> _cooldownSlider;
  platform::Ref<platform::SceneObject> _smokeFx;
  platform::Ref<platform::SceneObject> _sparkleFx;
  platform::Ref<platform::SceneObject> _chargeFx;

  bool _isInUse = false;
  platform::Ref<::ScannerController> _scannerController;
  platform::Vector3 _multiToolDefaultLocalPosition{0.0f};
  platform::Quaternion _multiToolDefaultLocalRotation = platform::IdentityRotation();
  float _cooldownTimer = 0.0f;
};
