/*
 * Keeps the two volume settings in the preference store and turns them into mixer levels. A setter
 * first stores the value as given, then converts it to decibels for the parameter of its group, so
 * the getters return what was set and not what the mixer received. The manager also holds the one
 * source used for previews.
 */
#include "Audio/AudioManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<AudioManager> registration("AudioManager");

platform::Ref<AudioManager> AudioManager::Instance;

namespace {

// Names of stored preferences, separate from the mixer parameters in ParameterOf even where the
// text is the same. Changing one makes a volume saved under the old key read as the default 1.
constexpr const char* kVoiceVolumeKey = "VoiceVolume";
constexpr const char* kSoundVolumeKey = "SoundVolume";

// Linear in decibels, not in loudness: 0.5 gives -40 dB. A value that is not a number is silent.
float ToDecibels(float volume) {
  // The test is negated so that NaN, for which each comparison is false, lands here together with
  // the negatives.
  if (!(volume >= 0.0f)) return -80.0f;
  // For example 0.75 gives 60 - 80 = -20 dB, and 2 is cut to 1 and gives 0 dB.
  return std::min(volume, 1.0f) * 80.0f - 80.0f;
}

const char* ParameterOf(AudioGroupName groupName) {
  switch (groupName) {
    case AudioGroupName::Master: return "MasterVolume";
    case AudioGroupName::Voice: return "VoiceVolume";
    case AudioGroupName::Sound: return "SoundVolume";
  }
  // Reached only by a number cast to the enum that matches no group; SetGroupVolume then leaves
  // the mixer alone.
  return nullptr;
}

float StoredVolume(const char* key) { return platform::PreferenceStore::Shared().GetFloat(key, 1.0f); }

}  // namespace

void AudioManager::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_audioMixer", _audioMixer);
  f("_voiceGroup", _voiceGroup);
  f("_soundGroup", _soundGroup);
  f("_minDefaultVoiceDistance", _minDefaultVoiceDistance);
  f("_maxDefaultVoiceDistance", _maxDefaultVoiceDistance);
  f("_minDefaultSoundDistance", _minDefaultSoundDistance);
  f("_maxDefaultSoundDistance", _maxDefaultSoundDistance);
  f("_editorAudioSource", _editorAudioSource);
}

void AudioManager::OnCreate() {
  if (Instance) {
    // Takes the whole scene object, including its other components, so a manager should not share
    // an object with things a duplicate must keep.
    platform::Destroy(Owner());
    return;
  }
  Instance = this;
}

float AudioManager::VoiceVolume() const { return StoredVolume(kVoiceVolumeKey); }
float AudioManager::SoundVolume() const { return StoredVolume(kSoundVolumeKey); }

void AudioManager::WriteVolume(const char* key, float volume) {
  platform::PreferenceStore& store = platform::PreferenceStore::Shared();
  store.SetFloat(key, volume);
  store.Save();
}

void AudioManager::SetVoiceVolume(float volume) {
  WriteVolume(kVoiceVolumeKey, volume);
  SetGroupVolume(AudioGroupName::Voice, volume);
}

void AudioManager::SetSoundVolume(float volume) {
  WriteVolume(kSoundVolumeKey, volume);
  SetGroupVolume(AudioGroupName::Sound, volume);
}

void AudioManager::SetGroupVolume(AudioGroupName groupName, float volume) {
  const char* parameter = ParameterOf(groupName);
  if (!parameter) return;
  _audioMixer->SetParameter(parameter, ToDecibels(volume));
}

void AudioManager::EditorPlayClip(platform::Ref<platform::SoundClip> clip, float volume, float pitch) {
  platform::SoundSource& source = *_editorAudioSource;
  // All previews share this source, so a new one cuts off the one before.
  source.Stop();
  source.SetClip(clip.Get());
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.Play();
}
