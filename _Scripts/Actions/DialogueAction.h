#pragma once

#include "Actions/MyAction.h"
#include "platform/core/Ref.h"

class DialogueData;
class DialoguePlayer;

// The dialogue step: drives a scene-set dialogue player, or a child player that it makes once
// and keeps, and completes at the player's first report that it no longer plays, whoever caused
// it. A step played again before that report completes once per play at that report.
class DialogueAction : public MyAction {
 public:
  enum class DialoguePlayType : int { PlayAll = 0, PlayRandomLoop = 1, PlayRandomLine = 2, Stop = 3 };

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void Play() override;

 private:
  DialoguePlayer& Player();
  void OnDialoguePlay(bool isPlaying);

  platform::Ref<DialogueData> _dialogueData;
  DialoguePlayType _playType = DialoguePlayType::PlayAll;
  platform::Ref<DialoguePlayer> _customDialoguePlayer;
  platform::Ref<DialoguePlayer> _genericPlayer;
};
