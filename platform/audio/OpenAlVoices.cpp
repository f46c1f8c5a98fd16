/*
 * Keeps OpenAL sources in step with the game's playing sounds. Update first retires voices that
 * have finished fading, then places the listener, refreshes or starts a voice for each playing
 * source, and fades out the voices no source claimed. A voice's fadedFor is negative while it
 * sounds and otherwise counts the real seconds since it was silenced. Names of stopped sources
 * wait in idle_ for reuse, and sample buffers are kept per clip until destruction. The right
 * context must be current for all of this, the destructor included.
 */
#include "platform/audio/OpenAlVoices.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// OpenAL's gain changes glide over one mix; a device mixes ahead of the game by a few
// periods, so a faded voice is stopped only once this much real time has passed.
constexpr float kStopAfterFade = 0.1f;

// Our world is left-handed with z forward; OpenAL's is right-handed with -z forward.
void ToAl(const Vector3& v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

void PlaceListener(const Transform* listener) {
  // With no listener these values stand: at the origin, facing the world's +z, which is -z here,
  // with y up.
  ALfloat position[3] = {0.0f, 0.0f, 0.0f};
  ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
  if (listener) {
    ToAl(listener->Position(), position);
    ToAl(listener->Forward(), orientation);
    // OpenAL takes both directions as one array of six, forward first and then up.
    ToAl(listener->Up(), orientation + 3);
  }
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_ORIENTATION, orientation);
}

bool IsPlaced(const SoundSource& source) { return source.SpatialBlend() > 0.0f; }

std::vector<float> FoldToMono(const SoundClip& clip) {
  const auto channels = static_cast<std::size_t>(clip.Channels());
  std::vector<float> mono(static_cast<std::size_t>(clip.SampleCount()));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0.0f;
    // Samples are interleaved: with two channels, frame 3 is made of samples 6 and 7.
    for (std::size_t c = 0; c < channels; ++c) sum += clip.Samples()[i * channels + c];
    // The mean, not the sum, keeps the result within the range of the input: 0.8 and 0.6 give 0.7
    // and not 1.4.
    mono[i] = sum / static_cast<float>(channels);
  }
  return mono;
}

ALuint MakeBuffer(const std::vector<float>& samples, ALenum format, int sampleRate) {
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes. OpenAL copies the samples, so a temporary vector may be passed.
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)), sampleRate);
  return buffer;
}

}  // namespace

OpenAlVoices::OpenAlVoices() {
  // Each voice carries its own distance model: a source's roll-off is its own setting.
  alEnable(AL_SOURCE_DISTANCE_MODEL);
  // Turns the Doppler effect off, so movement does not bend the pitch.
  alDopplerFactor(0.0f);
  voices_.reserve(32);
  idle_.reserve(32);
}

OpenAlVoices::~OpenAlVoices() {
  for (const Voice& voice : voices_) idle_.push_back(voice.name);
  for (const ALuint name : idle_) {
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
  }
  // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still holds.
  alDeleteSources(static_cast<ALsizei>(idle_.size()), idle_.data());
  for (const ClipBuffers& entry : buffers_) {
    const ALuint names[] = {entry.recorded, entry.mono};
    for (const ALuint name : names) {
      // Zero marks a form of the clip that was not made.
      if (name) alDeleteBuffers(1, &name);
    }
  }
}

void OpenAlVoices::Update(std::span<SoundSource* const> playing, const Transform* listener, float realFrameTime) {
  // Done first so that names freed here can serve sounds started in this same update.
  RetireFadedVoices(realFrameTime);
  PlaceListener(listener);
  for (Voice& voice : voices_) voice.heard = false;
  for (SoundSource* source : playing) {
    Voice* voice = Sounding(*source);
    // A source that was restarted or given another clip gets a new voice, while the old one fades
    // beside it.
    if (voice && (voice->startFrame != source->StartFrame() || voice->clip != source->Clip())) {
      FadeOut(*voice);
      voice = nullptr;
    }
    if (voice) {
      Apply(*voice, *source);
      voice->heard = true;
    } else {
      Start(*source);
    }
  }
  for (Voice& voice : voices_) {
    // Voices already fading are passed over, as a second FadeOut would set their clock back to
    // zero.
    if (!voice.heard && voice.fadedFor < 0.0f) FadeOut(voice);
  }
}

void OpenAlVoices::RetireFadedVoices(float realFrameTime) {
  // Walks backwards because removal moves the last voice into the gap; that voice has already been
  // visited, so none is skipped or aged twice.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& voice = voices_[i];
    if (voice.fadedFor < 0.0f) continue;
    voice.fadedFor += realFrameTime;
    // With frames of 0.04 s a voice reaches 0.04, 0.08, then 0.12, and is stopped at the third
    // update after its fade began.
    if (voice.fadedFor < kStopAfterFade) continue;
    alSourceStop(voice.name);
    alSourcei(voice.name, AL_BUFFER, 0);
    idle_.push_back(voice.name);
    voices_[i] = voices_.back();
    voices_.pop_back();
  }
}

OpenAlVoices::Voice* OpenAlVoices::Sounding(const SoundSource& source) {
  for (Voice& voice : voices_) {
    // Fading voices do not count, so a source that plays again during its fade starts afresh.
    if (voice.fadedFor < 0.0f && voice.source.Get() == &source) return &voice;
  }
  return nullptr;
}

void OpenAlVoices::Start(SoundSource& source) {
  SoundClip* clip = source.Clip();
  if (!clip || clip->SampleCount() == 0) return;
  ALuint name = 0;
  if (idle_.empty()) {
    // Clears any earlier error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
      // Logged once only; the source is tried again at each update while it stays in the playing
      // list.
      if (!reportedShortage_) Log::Error("Sound output: no more voices; further sounds are not heard while this many play.");
      reportedShortage_ = true;
      return;
    }
  } else {
    name = idle_.back();
    idle_.pop_back();
  }
  Voice voice{Ref<SoundSource>(&source), name, source.StartFrame(), clip, true, -1.0f};
  alSourcei(name, AL_BUFFER, static_cast<ALint>(BufferFor(*clip, IsPlaced(source))));
  Apply(voice, source);
  // Set before playing, so a sound already under way, such as one that had to wait for a free
  // voice, joins at its present time.
  alSourcef(name, AL_SEC_OFFSET, static_cast<ALfloat>(source.PlaybackTime()));
  alSourcePlay(name);
  voices_.push_back(voice);
}

void OpenAlVoices::Apply(const Voice& voice, const SoundSource& source) {
  const MixerGroup* group = source.OutputGroup();
  const float gain = source.Volume() * (group ? group->Gain() : 1.0f);
  // OpenAL caps a source's gain at this value, 1 by default, so the cap rises with the gain: 1.5
  // would otherwise be heard as 1.
  alSourcef(voice.name, AL_MAX_GAIN, std::max(1.0f, gain));
  alSourcef(voice.name, AL_GAIN, gain);
  // OpenAL takes no negative pitch; a source at -1 is heard forwards at normal speed.
  alSourcef(voice.name, AL_PITCH, std::fabs(source.Pitch()));
  alSourcei(voice.name, AL_LOOPING, source.Loop() ? AL_TRUE : AL_FALSE);
  if (!IsPlaced(source)) {
    // Heard as it is, wherever the listener stands.
    alSourcei(voice.name, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(voice.name, AL_DISTANCE_MODEL, AL_NONE);
    return;
  }
  ALfloat position[3];
  ToAl(source.Owner().GetTransform().Position(), position);
  const float nearest = std::max(source.MinDistance(), 0.0f);
  alSourcei(voice.name, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcefv(voice.name, AL_POSITION, position);
  // Both models hold full gain up to the nearest distance. With a roll-off factor of 1, linear
  // falls to silence at the maximum, while inverse with a nearest distance of 2 is at half gain at
  // 4 and stops falling at the maximum.
  alSourcei(voice.name, AL_DISTANCE_MODEL,
            source.RollOff() == SoundRollOff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
  alSourcef(voice.name, AL_REFERENCE_DISTANCE, nearest);
  // Kept from falling below the nearest distance: a minimum of 5 with a maximum of 3 gives 5 for
  // both.
  alSourcef(voice.name, AL_MAX_DISTANCE, std::max(source.MaxDistance(), nearest));
  alSourcef(voice.name, AL_ROLLOFF_FACTOR, 1.0f);
}

// Silences the voice and starts its clock; the OpenAL source is released later, by
// RetireFadedVoices.
void OpenAlVoices::FadeOut(Voice& voice) {
  alSourcef(voice.name, AL_GAIN, 0.0f);
  voice.fadedFor = 0.0f;
}

// Makes a clip's buffers on first need, up to two of them: a stereo clip heard both unplaced and
// placed ends up with one as recorded and one folded to mono.
ALuint OpenAlVoices::BufferFor(SoundClip& clip, bool placed) {
  auto entry = std::find_if(buffers_.begin(), buffers_.end(), [&](const ClipBuffers& b) { return b.clip.Get() == &clip; });
  if (entry == buffers_.end()) {
    buffers_.push_back(ClipBuffers{Ref<SoundClip>(&clip), 0, 0});
    // Fetched anew because push_back may move the entries and invalidate the old iterator.
    entry = buffers_.end() - 1;
  }
  // OpenAL places only one-channel sound in the world; two channels play as recorded.
  const bool asRecorded = !placed && clip.Channels() <= 2;
  ALuint& buffer = asRecorded ? entry->recorded : entry->mono;
  if (!buffer) {
    buffer = asRecorded ? MakeBuffer(clip.Samples(), clip.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                                     clip.SampleRate())
                        : MakeBuffer(FoldToMono(clip), AL_FORMAT_MONO_FLOAT32, clip.SampleRate());
  }
  return buffer;
}

}  // namespace platform
