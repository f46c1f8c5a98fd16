/*
 * Gives gameplay one way to start and stop a sound, whether its source was set up in the scene or
 * has to be made on demand. Source() picks or creates the source, and the other methods act on
 * what it returns. A generated source gets its settings from OnFirstFrame, from Init or from the
 * first Play; _isInit records that Init or Play has done so, so later plays leave them alone.
 */
#include "Audio/SoundPlayer.h"

#include <string>

#include "Audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<SoundPlayer> registration("SoundPlayer");

namespace {

// Every source a player configures goes to the sound group; a 3D one also takes the default
// sound distances with a linear fade.
void Route(platform::SoundSource& source, bool is2D) {
  // Needs a live AudioManager, so no player may be configured before the manager's OnCreate has
  // registered it.
  const AudioManager& manager = *AudioManager::Instance;
  source.SetSpatialBlend(is2D ? 0.0f : 1.0f);
  source.SetOutputGroup(manager.SoundGroup());
  if (is2D) return;
  source.SetMinDistance(manager.MinSoundDistance());
  source.SetMaxDistance(manager.MaxSoundDistance());
  source.SetRollOff(platform::SoundRollOff::Linear);
}

}  // namespace

void SoundPlayer::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_customSource", _customSource);
  f("_clip", _clip);
  f("_playOnAwake", _playOnAwake);
  f("_isLoop", _isLoop);
  f("_volume", _volume);
  f("_pitch", _pitch);
  f("_is2D", _is2D);
}

platform::SoundSource& SoundPlayer::Source() {
  if (_genericSource) return *_genericSource;
  if (_customSource) return *_customSource;
  // Made as a child of this object, so a 3D sound moves with its emitter.
  platform::SceneObject& holder = Owner().EngineRef().CreateObject("AudioSource", &OwnTransform());
  _genericSource = holder.AddComponent<platform::SoundSource>();
  return *_genericSource;
}

void SoundPlayer::ApplyOwnSettings(platform::SoundSource& source, bool withClip) const {
  if (withClip) source.SetClip(_clip.Get());
  source.SetLoop(_isLoop);
  source.SetVolume(_volume);
  source.SetPitch(_pitch);
  Route(source, _is2D);
}

void SoundPlayer::OnFirstFrame() {
  if (!_playOnAwake) return;
  platform::SoundSource& source = Source();
  source.SetClip(_clip.Get());
  // A custom source takes only the clip and keeps the loop flag, volume, pitch and routing it has
  // in the scene. The clip is already set, hence false.
  if (!_customSource) ApplyOwnSettings(source, false);
  source.Play();
}

void SoundPlayer::Init(platform::Ref<platform::SoundClip> clip, float volume, float pitch, bool is2D) {
  // OnFirstFrame would put the player's own clip on the source, and on a generated source its own
  // settings too, over whatever was set here.
  if (_playOnAwake) {
    platform::Log::Error("Trying to Init custom player " + Owner().Name() + " that is set to PlayOnAwake.");
    return;
  }
  platform::SoundSource& source = Source();
  source.SetPlayOnAwake(false);
  source.SetClip(clip.Get());
  source.SetVolume(volume);
  source.SetPitch(pitch);
  // Init makes no exception for a custom source: its volume, pitch and routing are overwritten as
  // well.
  Route(source, is2D);
  _isInit = true;
}

void SoundPlayer::Play() {
  if (!_isInit && !_customSource) {
    // Puts the own clip on the source, so a clip given to SetClip before this first configuration
    // is replaced, while one given later stays.
    ApplyOwnSettings(Source(), true);
    _isInit = true;
  }
  platform::SoundSource& source = Source();
  if (!source.IsPlaying()) source.Play();
}

void SoundPlayer::Stop() { Source().Stop(); }

bool SoundPlayer::IsLoop() const { return _customSource ? _customSource->Loop() : _isLoop; }

float SoundPlayer::ClipLength() const {
  // Reads the fields and not Source(), which could create a source merely to answer a question.
  const platform::SoundClip* clip = _customSource ? _customSource->Clip() : _clip.Get();
  return clip ? clip->Length() : 0.0f;
}

void SoundPlayer::SetClip(platform::Ref<platform::SoundClip> clip) { Source().SetClip(clip.Get()); }

void SoundPlayer::EditorPlayClip() {
  if (!_clip) return;
  // Searches the scene because Instance is set only once a manager's OnCreate has run.
  if (AudioManager* manager = Owner().EngineRef().FindAnywhere<AudioManager>()) {
    manager->EditorPlayClip(_clip, _volume, _pitch);
  }
}
