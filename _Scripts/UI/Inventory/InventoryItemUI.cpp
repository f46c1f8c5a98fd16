/*
 * Keeps one slot's content, look and button in step. Init fills the slot and ResetView empties it,
 * each changing the flag, icon and button together. A click goes to the bar given to Init, which
 * decides the selection and calls back into SetSelected.
 */
#include "UI/Inventory/InventoryItemUI.h"

#include "Data/ObjectData.h"
#include "UI/Inventory/InventoryBlockUI.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<InventoryItemUI> registration(
    "InventoryItemUI", platform::Requires<platform::UiButton>("UiButton"));

void InventoryItemUI::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_icon", _icon);
  f("_background", _background);
}

void InventoryItemUI::OnFirstFrame() { Btn().Clicked.Subscribe(this, &InventoryItemUI::OnClicked); }

void InventoryItemUI::Init(ObjectData& objectInfo, InventoryBlockUI& inventoryBlock) {
  _isAvailable = false;
  _objectInfo = &objectInfo;
  _inventoryBlock = &inventoryBlock;
  _icon->Owner().SetActive(true);
  _icon->SetSprite(objectInfo.Icon());
  Btn().SetInteractable(true);
}

void InventoryItemUI::ResetView() {
  _objectInfo.Reset();
  _isAvailable = true;
  _icon->Owner().SetActive(false);
  SetSelected(false);
  Btn().SetInteractable(false);
}

void InventoryItemUI::SetSelected(bool isSelected) {
  _isSelected = isSelected;
  platform::Color color = _background->GetColor();
  // Only the alpha changes: about 0.71 (180/255) when selected, about 0.04 (10/255) otherwise.
  color.a = isSelected ? _backgroundSelectedAlpha : _backgroundAlpha;
  _background->SetColor(color);
}

platform::UiButton& InventoryItemUI::Btn() {
  // Looked up on demand, since the bar's OnCreate already gets here through ResetView.
  if (!_btn) _btn = Owner().Find<platform::UiButton>();
  return _btn.Require();
}

void InventoryItemUI::OnClicked() {
  // A slot that was never filled has no bar to report to, so this test comes first.
  if (_isAvailable) return;
  _inventoryBlock->OnItemClicked(*this);
}
