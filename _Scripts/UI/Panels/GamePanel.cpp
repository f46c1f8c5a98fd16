/*
 * Switches the parts of the in-game display on and off on request from other code. MenuPanel calls
 * Show when the start button is clicked; the object name and the interaction button then follow
 * the calls made from outside. Both buttons wired at creation lead to the same level reload, so
 * neither resumes a running level.
 */
#include "UI/Panels/GamePanel.h"

#include "UI/DialogueViewUI.h"
#include "UI/Inventory/InventoryBlockUI.h"
#include "UI/World Markers/WorldMarkersController.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<GamePanel> registration("GamePanel");

void GamePanel::DeclareFields(platform::FieldVisitor& f) {
  UiElement::DeclareFields(f);
  // FieldOf looks a field up by these strings, not by the member names, so renaming one breaks any
  // lookup that uses the old string.
  f("DialogueViewUI", _dialogueViewUI);
  f("MarkersController", _markersController);
  f("_inventoryBlock", _inventoryBlock);
  f("_interactionButton", _interactionButton);
  f("_pauseButton", _pauseButton);
  f("_continueButton", _continueButton);
  f("_objectNameText", _objectNameText);
  f("_gameStartObjects", _gameStartObjects);
}

DialogueViewUI& GamePanel::DialogueViewUI() const { return _dialogueViewUI.Require(); }

WorldMarkersController& GamePanel::MarkersController() const { return _markersController.Require(); }

void GamePanel::OnCreate() {
  _pauseButton->Clicked.Subscribe(this, &GamePanel::ReloadLevel);
  _continueButton->Clicked.Subscribe(this, &GamePanel::ReloadLevel);
}

void GamePanel::Show() {
  UiElement::Show();
  platform::Trace::Post("game panel shown", this);
  for (const auto& object : _gameStartObjects) object->SetActive(true);
}

void GamePanel::ShowInteractionButton(bool show) { _interactionButton->SetActive(show); }

void GamePanel::ShowObjectName(const std::string& objectName) {
  // Switches the text's own object, the same one HideObjectName turns off. The trace goes out on
  // each call, even if that name is already showing.
  _objectNameText->Owner().SetActive(true);
  _objectNameText->SetText(objectName);
  platform::Trace::Post("prompt shown", this, objectName);
}

// Called in every frame that points at nothing; only the one that takes the name away tells.
void GamePanel::HideObjectName() {
  platform::SceneObject& prompt = _objectNameText->Owner();
  // Read before the switch below, which overwrites it: a second hide in a row finds false here and
  // posts nothing.
  const bool shown = prompt.ActiveSelf();
  prompt.SetActive(false);
  if (shown) platform::Trace::Post("prompt hidden", this);
}

void GamePanel::ToggleInventoryPanel() { _inventoryBlock->ToggleInventoryPanel(); }

// The level is built anew and opens on the menu again.
void GamePanel::ReloadLevel() {
  platform::Engine& engine = platform::Engine::Current();
  engine.LoadScene(engine.ActiveSceneIndex());
}
