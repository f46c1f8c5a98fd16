#pragma once

#include <cstdint>

#include "platform/audio/MixerGroup.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

// How a 3D sound fades between its min and max distance.
enum class SoundRollOff { Logarithmic, Linear };

// Plays a clip from its scene object. Playback runs in real time at the source's pitch: a clip
// that does not loop stops by itself once it has played through (its length divided by the pitch,
// in real seconds, whatever the time scale). A source plays only while active and enabled:
// becoming inactive stops it, and becoming active starts it when play-on-awake is set and it has
// a clip. New sources: volume 1, pitch 1, no loop, play-on-awake, 2D (spatial blend 0), distances
// 1 and 500, logarithmic roll-off, no output group.
class SoundSource final : public Behaviour {
 public:
  // Null when no clip is set or it was destroyed.
  SoundClip* Clip() const { return clip_.Get(); }
  // Another clip stops the source.
  void SetClip(SoundClip* clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Volume() const { return volume_; }
  // Kept within 0..1.
  void SetVolume(float volume);
  // The playback speed; its size counts, so a negative pitch plays as fast as a positive one.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  // 0 plays without distance (2D), 1 fully by distance (3D). Kept within 0..1.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float distance) { minDistance_ = distance; }
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance) { maxDistance_ = distance; }
  SoundRollOff RollOff() const { return rollOff_; }
  void SetRollOff(SoundRollOff rollOff) { rollOff_ = rollOff; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Null when the source sends its sound straight to the output.
  MixerGroup* OutputGroup() const { return outputGroup_.Get(); }
  void SetOutputGroup(MixerGroup* group) { outputGroup_ = Ref<MixerGroup>(group); }

  // Starts the clip from its beginning, also when it is already playing. Does nothing without a
  // clip or while the source is not active and enabled.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip (at pitch 1) of the current playback; 0 when stopped.
  double PlaybackTime() const { return time_; }
  // The frame in which the current playback began: a later one means the clip started over.
  std::int64_t StartFrame() const { return startFrame_; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void ActivityChanged(bool active) override;

 private:
  friend class SoundSystem;
  // Moves playback on; false once a clip that does not loop has played through.
  bool Advance(float realSeconds);

  Ref<SoundClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  SoundRollOff rollOff_ = SoundRollOff::Logarithmic;
  bool playOnAwake_ = true;
  Ref<MixerGroup> outputGroup_;

  bool playing_ = false;
  double time_ = 0.0;
  std::int64_t startFrame_ = 0;
};

}  // namespace platform
