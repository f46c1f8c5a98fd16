#pragma once

#include <string>
#include <vector>

#include "UI/Panels/UiElement.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRichText.h"

class DialogueViewUI;
class InventoryBlockUI;
class WorldMarkersController;

// The in-game heads-up display: interaction button, object-name label, inventory bar, subtitles,
// world markers, the objects switched on when the game starts, and two buttons that reload the
// level (there is no pause that keeps the running level).
class GamePanel : public UiElement {
 public:
  ::DialogueViewUI& DialogueViewUI() const;
  WorldMarkersController& MarkersController() const;

  // Shows the panel, then activates the game-start objects in their order.
  void Show() override;

  void ShowInteractionButton(bool show);
  // The caller passes the name already localized; it is shown as it stands.
  void ShowObjectName(const std::string& objectName);
  // The label keeps its text while hidden.
  void HideObjectName();
  void ToggleInventoryPanel();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;

 private:
  void ReloadLevel();

  platform::Ref<::DialogueViewUI> _dialogueViewUI;
  platform::Ref<WorldMarkersController> _markersController;
  platform::Ref<InventoryBlockUI> _inventoryBlock;
  platform::Ref<platform::SceneObject> _interactionButton;
  platform::Ref<platform::UiButton> _pauseButton;
  platform::Ref<platform::UiButton> _continueButton;
  platform::Ref<platform::UiRichText> _objectNameText;
  std::vector<platform::Ref<platform::SceneObject>> _gameStartObjects;
};
