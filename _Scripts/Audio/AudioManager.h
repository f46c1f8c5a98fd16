#pragma once

#include "platform/audio/MixerGroup.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

enum class AudioGroupName : int { Master = 0, Voice = 1, Sound = 2 };

// The level's audio service: the mixer with its voice and sound groups, the default hearing
// distances of 3D voices and sounds, and the two volume controls. The first manager of a level
// registers as Instance; a later one removes its own scene object.
class AudioManager : public platform::Script {
 public:
  static platform::Ref<AudioManager> Instance;

  platform::MixerGroup* VoiceGroup() const { return _voiceGroup.Get(); }
  platform::MixerGroup* SoundGroup() const { return _soundGroup.Get(); }
  float MinVoiceDistance() const { return _minDefaultVoiceDistance; }
  float MaxVoiceDistance() const { return _maxDefaultVoiceDistance; }
  float MinSoundDistance() const { return _minDefaultSoundDistance; }
  float MaxSoundDistance() const { return _maxDefaultSoundDistance; }

  // The stored volumes (1 when none is stored); nothing reads them back into the mixer.
  float VoiceVolume() const;
  float SoundVolume() const;

  // For interface controls: store the volume as given, then set the group's mixer parameter in
  // decibels, linear from -80 dB at 0 to 0 dB at 1 and above.
  void SetVoiceVolume(float volume);
  void SetSoundVolume(float volume);

  // Editing-time preview through the manager's own source.
  void EditorPlayClip(platform::Ref<platform::SoundClip> clip, float volume, float pitch);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  static void WriteVolume(const char* key, float volume);
  void SetGroupVolume(AudioGroupName groupName, float volume);

  platform::Ref<platform::SoundMixer> _audioMixer;
  platform::Ref<platform::MixerGroup> _voiceGroup;
  platform::Ref<platform::MixerGroup> _soundGroup;
  float _minDefaultVoiceDistance = 0.0f;
  float _maxDefaultVoiceDistance = 0.0f;
  float _minDefaultSoundDistance = 0.0f;
  float _maxDefaultSoundDistance = 0.0f;
  platform::Ref<platform::SoundSource> _editorAudioSource;
};
