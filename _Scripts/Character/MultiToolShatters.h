#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

class Shatter;

// The multitool's blades as a group. From its first frame the blades swing idly, one after
// another with a fixed stagger; a release puts them back to rest and keeps them quiet for a
// while before the staggered start comes again; a charge turns them to their authored pose and
// holds them there until the next release.
class MultiToolShatters : public platform::Script {
 public:
  // Called when the light of an attack goes out.
  void ReleaseAnimation();
  void ChargeAnimation();
  // Whether a staggered idle start has been issued since the last release or charge.
  bool IsIdling() const { return _isIdleAnimActive; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  // Takes the blades active on this object and below it, in hierarchy order; later ones are
  // never driven.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void IdleAnimation();
  platform::Routine IdleEnableRoutine();

  float _idleAngle = 0.0f;
  float _idleAnimTime = 0.0f;
  float _idleWaitTime = 0.0f;
  float _shatterIdleEnableDelay = 0.0f;
  float _idleEnableTimeout = 0.0f;
  float _chargeAnimTime = 0.0f;
  float _releaseAnimTime = 0.0f;

  std::vector<platform::Ref<Shatter>> _shatters;
  float _idleTimer = 0.0f;
  bool _isIdleAnimActive = false;
  bool _isInUse = false;
};
