#pragma once

#include <vector>

#include "Actions/MyAction.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SoundPlayer;

enum class SoundPlayType : int { PlayFirst = 0, PlayRandom = 1, Stop = 2 };

// The sound step: plays a clip through a scene-set sound player, or through a child player
// "SoundPlayer" that it makes once and keeps, and completes when the clip has played its nominal
// length in scaled time (the pitch does not change the wait), or at once for a looping scene-set
// player. A Stop step stops its scene-set player and completes at once; without one it reports
// and never completes.
class SoundAction : public MyAction {
 public:
  bool IsCustomPlayer() const;
  // Editing-time preview of a random clip through the scene's AudioManager.
  void EditorPlayClip();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  void PlayOwnClip();
  // The clip of `_playType` from `_clips`; null when there is none to take.
  platform::SoundClip* ChooseClip() const;
  void CreatePlayer();
  platform::Routine WaitRoutine(float waitTime);

  SoundPlayType _playType = SoundPlayType::PlayFirst;
  platform::Ref<SoundPlayer> _customPlayer;
  std::vector<platform::Ref<platform::SoundClip>> _clips;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _is2D = false;
  platform::Ref<platform::SoundClip> _activeClip;
  platform::Ref<SoundPlayer> _genericPlayer;
};
