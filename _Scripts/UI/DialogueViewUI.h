#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/ui/UiRichText.h"

class DialoguePlayer;
struct DialogueLineData;

// The game panel's subtitle view, shared by every dialogue player of the level: the player that
// showed the latest line owns it, and only the owner can hide it.
class DialogueViewUI : public platform::Script {
 public:
  // Shows the line's text in the device language and makes `player` the owner.
  void ShowDialogueLine(const DialogueLineData& lineInfo, platform::Ref<DialoguePlayer> player);
  // Hides the subtitle when `player` owns it (two absent players count as the same); the owner
  // stays as it was.
  void HideDialogue(platform::Ref<DialoguePlayer> player);

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  platform::Ref<platform::SceneObject> _holder;
  platform::Ref<platform::UiRichText> _messageTextField;
  platform::Ref<DialoguePlayer> _currentPlayer;
};
