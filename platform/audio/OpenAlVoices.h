#pragma once

#include <AL/al.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"

namespace platform {

class Transform;

// The voices of one OpenAL context: an OpenAL source for each playing sound source, fed from a
// buffer made once per clip, its gain, pitch, loop and place brought up to date once a frame. A
// sound that stops, or starts over, fades out over the next mix rather than being cut. Every
// call needs the context current.
class OpenAlVoices {
 public:
  OpenAlVoices();
  ~OpenAlVoices();
  OpenAlVoices(const OpenAlVoices&) = delete;
  OpenAlVoices& operator=(const OpenAlVoices&) = delete;

  // The playing sources and the listener of this frame (see SoundOutput::Mix).
  void Update(std::span<SoundSource* const> playing, const Transform* listener, float realFrameTime);

 private:
  struct Voice {
    Ref<SoundSource> source;
    ALuint name = 0;
    std::int64_t startFrame = 0;
    const SoundClip* clip = nullptr;
    bool heard = false;
    float fadedFor = -1.0f;  // seconds since its fade began; negative while it sounds
  };
  // A clip's samples as it was recorded, and folded to one channel for sound placed in the world.
  struct ClipBuffers {
    Ref<SoundClip> clip;
    ALuint recorded = 0;
    ALuint mono = 0;
  };

  void RetireFadedVoices(float realFrameTime);
  Voice* Sounding(const SoundSource& source);
  void Start(SoundSource& source);
  static void Apply(const Voice& voice, const SoundSource& source);
  static void FadeOut(Voice& voice);
  ALuint BufferFor(SoundClip& clip, bool placed);

  std::vector<Voice> voices_;
  std::vector<ALuint> idle_;
  std::vector<ClipBuffers> buffers_;
  bool reportedShortage_ = false;
};

}  // namespace platform
