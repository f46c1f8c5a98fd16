#include "NPC/Monsters/IdleSoundPlayer.h"

#include "Actions/SoundAction.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<IdleSoundPlayer> registration("IdleSoundPlayer");

void IdleSoundPlayer::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_soundAction", _soundAction);
  f("_delayLimits", _delayLimits);
}

void IdleSoundPlayer::OnFrame() {
  _delayTimer -= Owner().EngineRef().FrameTime();
  if (_delayTimer > 0.0f) return;
  ResetTimer();
  _soundAction->PlayAction();
}

// The new pause replaces the timer: time by which the old one ran below 0 is dropped.
void IdleSoundPlayer::ResetTimer() { _delayTimer = platform::Random::Range(_delayLimits.x, _delayLimits.y); }
