/*
 * Shows and hides the one subtitle that the dialogue players share. Showing a line records its
 * player, and hiding checks against that record, so a player that ends late does not remove a
 * newer line of another.
 */
#include "UI/DialogueViewUI.h"

#include "Dialogue/DialogueLineData.h"
#include "Dialogue/DialoguePlayer.h"
#include "Localization/LocalizationManager.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DialogueViewUI> registration("DialogueViewUI");

void DialogueViewUI::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_holder", _holder);
  f("_messageTextField", _messageTextField);
}

void DialogueViewUI::ShowDialogueLine(const DialogueLineData& lineInfo, platform::Ref<DialoguePlayer> player) {
  _currentPlayer = player;
  _holder->SetActive(true);
  _messageTextField->SetText(LocalizationManager::GetText(lineInfo.LineText));
  platform::Trace::Post("subtitle shown", this, _messageTextField->Text());
}

void DialogueViewUI::HideDialogue(platform::Ref<DialoguePlayer> player) {
  if (_currentPlayer.Get() != player.Get()) return;
  // Read before the holder is switched off, so hiding an already hidden subtitle posts no trace.
  const bool shown = _holder->ActiveSelf();
  _holder->SetActive(false);
  if (shown) platform::Trace::Post("subtitle hidden", this);
}
