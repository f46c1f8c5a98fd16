/*
 * Keeps the playback clock of one source; no samples are handled here. Play resets the clock and
 * enters the source in the sound system's list, the system then calls Advance once a frame, and
 * Stop takes the source out again. Activity changes and a change of clip go through the same Play
 * and Stop, so playing_ and the list stay in step.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

const RegisterComponent<SoundSource> registration("SoundSource");

// Sums of frame times drift by an ulp or so; a clip this close to its end has played through.
constexpr double kEndTolerance = 1e-5;

}  // namespace

void SoundSource::SetClip(SoundClip* clip) {
  // Setting the clip it already has leaves the playback running.
  if (clip_ == clip) return;
  Stop();
  clip_ = Ref<SoundClip>(clip);
}

void SoundSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void SoundSource::Play() {
  if (!IsActiveAndEnabled() || !Clip()) return;
  Engine& engine = Owner().EngineRef();
  time_ = 0.0;
  startFrame_ = engine.FrameCount();
  // A restart only resets the time and start frame. Registering again would list the source twice
  // and advance it twice a frame.
  if (!playing_) engine.System<SoundSystem>().Started(*this);
  playing_ = true;
}

void SoundSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0;
  if (auto* system = Owner().EngineRef().SystemIfMade<SoundSystem>()) system->Stopped(*this);
}

bool SoundSource::Advance(float realSeconds) {
  const SoundClip* clip = Clip();
  if (!clip) return false;
  const double length = clip->Length();
  time_ += static_cast<double>(realSeconds) * std::fabs(static_cast<double>(pitch_));
  if (time_ + kEndTolerance < length) return true;
  // An empty clip ends even when looping, as fmod by zero gives no usable time.
  if (!loop_ || length <= 0.0) return false;
  // With a length of 2, a time of 5.5 wraps to 1.5; a remainder within the tolerance of the end
  // becomes 0.
  time_ = std::fmod(time_, length);
  if (time_ + kEndTolerance >= length) time_ = 0.0;
  return true;
}

void SoundSource::ActivityChanged(bool active) {
  if (!active) {
    Stop();
  } else if (playOnAwake_) {
    Play();
  }
}

void SoundSource::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("clip", clip_);
  fields("loop", loop_);
  fields("volume", volume_);
  fields("pitch", pitch_);
  fields("spatialBlend", spatialBlend_);
  fields("minDistance", minDistance_);
  fields("maxDistance", maxDistance_);
  fields("rollOff", rollOff_);
  fields("playOnAwake", playOnAwake_);
  fields("outputGroup", outputGroup_);
}

}  // namespace platform
