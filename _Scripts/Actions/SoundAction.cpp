/*
 * Plays or stops sound and decides when the step is complete. Play uses the scene-set player when
 * that reference is live; otherwise PlayOwnClip picks a clip and sends it through a player created
 * on first need. For a sound that ends, WaitRoutine holds back the end event, while a looping
 * scene-set player completes inside the call.
 */
#include "Actions/SoundAction.h"

#include "Audio/AudioManager.h"
#include "Audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<SoundAction> registration("SoundAction");

void SoundAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_playType", _playType);
  f("_customPlayer", _customPlayer);
  f("_clips", _clips);
  f("_volume", _volume);
  f("_pitch", _pitch);
  f("_is2D", _is2D);
}

bool SoundAction::IsCustomPlayer() const { return _customPlayer.IsLive(); }

void SoundAction::Play() {
  MyAction::Play();
  if (_playType == SoundPlayType::Stop) {
    if (!IsCustomPlayer()) {
      platform::Log::Error("PlayType STOP but no custom player set.");
      return;
    }
    _customPlayer->Stop();
    CallEndEvent();
    return;
  }
  if (!IsCustomPlayer()) {
    PlayOwnClip();
    return;
  }
  _customPlayer->Play();
  if (_customPlayer->IsLoop()) {
    CallEndEvent();
  } else {
    StartRoutine(WaitRoutine(_customPlayer->ClipLength()));
  }
}

// A step with no clip to play reports it and completes at once, so a list it stands in goes on.
void SoundAction::PlayOwnClip() {
  _activeClip = ChooseClip();
  if (!_activeClip) {
    platform::Log::Error("SoundAction on " + Owner().Name() + " has no clip to play.");
    CallEndEvent();
    return;
  }
  // A kept player that is no longer live counts as missing, so a new one is made.
  if (!_genericPlayer) CreatePlayer();
  // The settings are applied on every play, since a random choice may have picked another clip
  // than last time.
  _genericPlayer->Init(_activeClip, _volume, _pitch, _is2D);
  _genericPlayer->Play();
  StartRoutine(WaitRoutine(_activeClip->Length()));
}

platform::SoundClip* SoundAction::ChooseClip() const {
  if (_clips.empty()) return nullptr;
  const int count = static_cast<int>(_clips.size());
  // The list is not empty here, so index 0 exists. The chosen entry can still be null, which
  // PlayOwnClip treats as having no clip.
  const int index = _playType == SoundPlayType::PlayRandom ? platform::Random::Range(0, count) : 0;
  return _clips[static_cast<std::size_t>(index)].Get();
}

void SoundAction::CreatePlayer() {
  platform::SceneObject& holder = Owner().EngineRef().CreateObject("SoundPlayer", &OwnTransform());
  _genericPlayer = &holder.AddComponent<SoundPlayer>();
}

platform::Routine SoundAction::WaitRoutine(float waitTime) {
  co_await platform::Seconds(waitTime);
  CallEndEvent();
}

void SoundAction::EditorPlayClip() {
  if (_clips.empty()) return;
  AudioManager* manager = Owner().EngineRef().FindAnywhere<AudioManager>();
  if (!manager) return;
  // The preview picks at random whatever _playType says.
  const int index = platform::Random::Range(0, static_cast<int>(_clips.size()));
  manager->EditorPlayClip(_clips[static_cast<std::size_t>(index)], _volume, _pitch);
}
