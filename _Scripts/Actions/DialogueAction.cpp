/*
 * Passes one command to a dialogue player and waits for that player's event to end the action.
 * Play picks the player and subscribes, and OnDialoguePlay finishes the step when the event
 * reports false.
 */
#include "Actions/DialogueAction.h"

#include "Dialogue/DialogueData.h"
#include "Dialogue/DialoguePlayer.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DialogueAction> registration("DialogueAction");

void DialogueAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_dialogueData", _dialogueData);
  f("_playType", _playType);
  f("_customDialoguePlayer", _customDialoguePlayer);
}

DialoguePlayer& DialogueAction::Player() {
  if (_customDialoguePlayer) return *_customDialoguePlayer;
  // Made on first use and then reused; the dialogue data is handed over only at that moment.
  if (!_genericPlayer) {
    platform::SceneObject& holder = Owner().EngineRef().CreateObject();
    holder.GetTransform().SetParent(&OwnTransform(), false);
    _genericPlayer = &holder.AddComponent<DialoguePlayer>();
    _genericPlayer->SetDialogueData(_dialogueData);
  }
  return *_genericPlayer;
}

void DialogueAction::Play() {
  MyAction::Play();
  DialoguePlayer& player = Player();
  // Subscribed before the command, so a report raised inside the call below is not missed.
  player.DialoguePlayEvent.Subscribe(this, &DialogueAction::OnDialoguePlay);
  switch (_playType) {
    case DialoguePlayType::PlayRandomLoop:
      player.PlayRandomLoop();
      break;
    case DialoguePlayType::PlayRandomLine:
      player.PlayRandomLine(true);
      break;
    case DialoguePlayType::Stop:
      player.Stop();
      break;
    // Takes PlayAll and any number that matches no named value.
    default:
      player.Play();
      break;
  }
}

void DialogueAction::OnDialoguePlay(bool isPlaying) {
  if (isPlaying) return;
  CallEndEvent();
  Player().DialoguePlayEvent.Unsubscribe(this, &DialogueAction::OnDialoguePlay);
}
