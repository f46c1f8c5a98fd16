/*
 * Turns the distance an object travels into footstep sounds. Each physics step adds the horizontal
 * distance since the last one, and when the sum reaches _stepLength it is cleared and
 * PlayStepSound is called. That method checks for a surface below, picks a clip and plays it at a
 * slightly varied pitch. _lastPosition and _currentDistance belong together: whatever changes
 * where measuring starts has to reset both.
 */
#include "Footsteps/FootstepController.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<FootstepController> registration("FootstepController");

void SurfaceSound::DeclareFields(platform::FieldVisitor& f) {
  f("SurfaceType", SurfaceType);
  f("Clips", Clips);
}

void FootstepController::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_stepLength", _stepLength);
  f("_dummyRaycastPosition", _dummyRaycastPosition);
  f("_rayLength", _rayLength);
  f("_surfaceLayerMask", _surfaceLayerMask);
  f("_footstepAudioSource", _footstepAudioSource);
  f("_footstepSounds", _footstepSounds);
}

platform::Vector3 FootstepController::FlatPosition() const {
  platform::Vector3 position = OwnTransform().Position();
  // Drops the height, so falling or jumping on the spot adds nothing; a move of 3 across and 4 up
  // counts as 3.
  position.y = 0.0f;
  return position;
}

void FootstepController::Disable(bool disable) {
  _isActive = !disable;
  // Measuring restarts here in both directions, so ground covered while disabled does not count as
  // steps.
  _lastPosition = FlatPosition();
  _currentDistance = 0.0f;
}

void FootstepController::OnPhysicsStep() {
  if (!_isActive) return;
  const platform::Vector3 position = FlatPosition();
  // The first step only records the position; otherwise the distance from the zero starting value
  // would count as walked.
  if (!_isInit) {
    _isInit = true;
    _lastPosition = position;
    return;
  }
  _currentDistance += glm::distance(_lastPosition, position);
  _lastPosition = position;
  // Sampled first, so that a step sound that fails leaves the measuring intact.
  if (_currentDistance >= _stepLength) {
    // Cleared, not reduced: with a step length of 2 and 2.3 covered, the extra 0.3 is dropped, and
    // one physics step gives at most one sound.
    _currentDistance = 0.0f;
    PlayStepSound();
  }
}

void FootstepController::PlayStepSound() {
  const auto hit = platform::Physics::Raycast(_dummyRaycastPosition->Position(), platform::Vector3(0.0f, -1.0f, 0.0f),
                                              _rayLength, _surfaceLayerMask, platform::TriggerHits::Ignore);
  // Nothing within reach below, as in a jump, means no sound, though the distance has already been
  // used up.
  if (!hit) return;
  platform::SoundClip* clip = GetFootstepSound(FootstepSurfaceType::Ground);
  if (!clip) return;
  platform::SoundSource& source = *_footstepAudioSource;
  source.SetClip(clip);
  source.SetPitch(platform::Random::Range(0.9f, 1.1f));
  source.Play();
  platform::Trace::Post("footstep played", this, clip->Name());
}

platform::SoundClip* FootstepController::GetFootstepSound(FootstepSurfaceType surfaceType) const {
  for (const SurfaceSound& sound : _footstepSounds) {
    // The first entry for a surface decides, even when it has no clips; a later entry for the same
    // surface is not reached.
    if (sound.SurfaceType != surfaceType) continue;
    if (sound.Clips.empty()) {
      platform::Log::Error(fmt::format("Footstep surface {0} has no clips.", FootstepSurfaceTypeName(surfaceType)));
      return nullptr;
    }
    // The upper bound is exclusive, so 3 clips give an index from 0 to 2. The chosen reference may
    // be empty, which the caller checks.
    return sound.Clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(sound.Clips.size())))].Get();
  }
  platform::Log::Error(fmt::format("Sound for footstep surface {0} not found.", FootstepSurfaceTypeName(surfaceType)));
  // An unlisted surface falls back to the first clip of the first entry, or to silence when there
  // is none.
  if (_footstepSounds.empty() || _footstepSounds.front().Clips.empty()) return nullptr;
  return _footstepSounds.front().Clips.front().Get();
}
