#pragma once

#include <vector>

#include "Footsteps/FootstepSurface.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Fields.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"

// The step clips of one surface kind.
struct SurfaceSound {
  FootstepSurfaceType SurfaceType = FootstepSurfaceType::Asphalt;
  std::vector<platform::Ref<platform::SoundClip>> Clips;

  void DeclareFields(platform::FieldVisitor& f);
};

// Sounds a footstep each time the player has travelled the step length on the horizontal plane,
// measured once per physics step (so never while the time scale is 0), provided that a downward
// ray finds ground. A step that becomes due drops the excess distance, with or without ground.
// Every step sounds with the Ground clips, at a random pitch of 0.9 to 1.1.
class FootstepController : public platform::Script {
 public:
  // Stops or resumes measuring; either way the next distance counts from here and now.
  void Disable(bool disable);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnPhysicsStep() override;

 private:
  platform::Vector3 FlatPosition() const;
  void PlayStepSound();
  // A random clip of the first entry of that kind; without one, an error line and the first
  // entry's first clip. Null when there is no clip to give.
  platform::SoundClip* GetFootstepSound(FootstepSurfaceType surfaceType) const;

  float _stepLength = 0.0f;
  platform::Ref<platform::Transform> _dummyRaycastPosition;
  float _rayLength = 0.0f;
  platform::LayerMask _surfaceLayerMask = 0;
  platform::Ref<platform::SoundSource> _footstepAudioSource;
  std::vector<SurfaceSound> _footstepSounds;
  platform::Vector3 _lastPosition{0.0f};
  float _currentDistance = 0.0f;
  bool _isInit = false;
  bool _isActive = true;
};
