#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

// A sound emitter. It plays through the source configured in the scene (its custom source) or
// through one it makes for itself on a child object "AudioSource", which it configures once,
// from its own settings or from Init, and routes to AudioManager's sound group.
class SoundPlayer : public platform::Script {
 public:
  // Configures the source for one clip, so that the next Play keeps these settings instead of
  // the player's own. Refused, with an error line, on a play-on-awake player. Leaves the loop flag.
  void Init(platform::Ref<platform::SoundClip> clip, float volume, float pitch, bool is2D);
  // Starts the source unless it is already playing; cheap to call while it plays.
  void Play();
  void Stop();
  // The custom source's loop flag and clip length when there is one, else the own settings'
  // (never what Init was given). Without a clip the length is 0.
  bool IsLoop() const;
  float ClipLength() const;
  bool IsPlayOnAwake() const { return _playOnAwake; }
  bool IsCustomSource() const { return _customSource.IsLive(); }
  // Puts the clip on the source without counting as its configuration.
  void SetClip(platform::Ref<platform::SoundClip> clip);
  // Editing-time preview of the own clip through the scene's AudioManager.
  void EditorPlayClip();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFirstFrame() override;

 private:
  // Chosen anew on every use: the generated source once it exists, else the custom one, else a
  // generated one made now.
  platform::SoundSource& Source();
  void ApplyOwnSettings(platform::SoundSource& source, bool withClip) const;

  platform::Ref<platform::SoundSource> _customSource;
  platform::Ref<platform::SoundClip> _clip;
  bool _playOnAwake = false;
  bool _isLoop = false;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _is2D = false;
  bool _isInit = false;
  platform::Ref<platform::SoundSource> _genericSource;
};
