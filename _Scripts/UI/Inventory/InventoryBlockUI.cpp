/*
 * Mirrors the character's inventory in a row of slots and turns slot clicks into what the
 * character holds. Inventory events arrive at AddItem and RemoveItem, slot clicks at
 * OnItemClicked; AddItem goes through OnItemClicked too, so a new object is taken in hand by the
 * same path as a click. All of them work on _items, whose order decides which slot is filled
 * first.
 */
#include "UI/Inventory/InventoryBlockUI.h"

#include "Character/Character.h"
#include "Data/ObjectData.h"
#include "UI/Inventory/InventoryItemUI.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<InventoryBlockUI> registration("InventoryBlockUI");

void InventoryBlockUI::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_inventoryPanel", _inventoryPanel);
  f("_inventoryButton", _inventoryButton);
  f("_closeButton", _closeButton);
  f("_itemViewsHolder", _itemViewsHolder);
}

void InventoryBlockUI::OnCreate() {
  std::vector<InventoryItemUI*> found;
  _itemViewsHolder->Owner().FindAllBelow(found, true);
  _items.assign(found.begin(), found.end());
  Initialize();
  _inventoryButton->Clicked.Subscribe(this, &InventoryBlockUI::ShowInventory);
  _closeButton->Clicked.Subscribe(this, &InventoryBlockUI::HideInventory);
}

// The subscriptions end with the inventory, which a reload replaces together with the bar.
void InventoryBlockUI::OnFirstFrame() {
  // The slots are emptied again before the events are followed, so filling starts from a blank
  // row.
  Initialize();
  ::Inventory& inventory = Character::Instance->Inventory();
  inventory.AddItemEvent.Subscribe(this, &InventoryBlockUI::AddItem);
  inventory.RemoveItemEvent.Subscribe(this, &InventoryBlockUI::RemoveItem);
}

void InventoryBlockUI::Initialize() {
  for (const auto& item : _items) item->ResetView();
}

void InventoryBlockUI::ShowInventory() {
  _inventoryButton->Owner().SetActive(false);
  _inventoryPanel->SetActive(true);
}

void InventoryBlockUI::HideInventory() {
  _inventoryButton->Owner().SetActive(true);
  _inventoryPanel->SetActive(false);
}

void InventoryBlockUI::ToggleInventoryPanel() { _inventoryPanel->SetActive(!_inventoryPanel->ActiveSelf()); }

void InventoryBlockUI::AddItem(ObjectData* objectInfo) {
  // A slot just filled is unselected, because ResetView cleared it, so this call selects it
  // instead of freeing the hands. With no free slot, the selection and the hands stay as they
  // were.
  if (InventoryItemUI* item = InitNewItem(*objectInfo)) OnItemClicked(*item);
}

void InventoryBlockUI::RemoveItem(ObjectData* objectData) {
  // Emptying the slot also unselects it; what the character holds is not changed from here.
  if (InventoryItemUI* item = GetItem(objectData->Id())) item->ResetView();
}

InventoryItemUI* InventoryBlockUI::InitNewItem(ObjectData& objectInfo) {
  InventoryItemUI* item = GetNextAvailableItem();
  if (item) item->Init(objectInfo, *this);
  return item;
}

InventoryItemUI* InventoryBlockUI::GetNextAvailableItem() {
  for (const auto& item : _items) {
    // Slots are reused in row order: with the first and third filled, the second is taken next.
    if (item->IsAvailable()) return item.Get();
  }
  platform::Log::Error("No inventory items available.");
  return nullptr;
}

InventoryItemUI* InventoryBlockUI::GetItem(const std::string& objectId) {
  for (const auto& item : _items) {
    // An empty slot has no object, so Info is tested before its id is read.
    if (item->Info() && item->Info()->Id() == objectId) return item.Get();
  }
  platform::Log::Error("Inventory item for object " + objectId + " not found.");
  return nullptr;
}

void InventoryBlockUI::OnItemClicked(InventoryItemUI& item) {
  ObjectData* info = item.Info();
  if (!info) return;
  // Must be read before DeselectAll, which clears the flag of this slot too; read later, a second
  // click would select the slot again and never free the hands.
  const bool wasSelected = item.IsSelected();
  DeselectAll();
  if (wasSelected) {
    Character::Instance->FreeHands();
    return;
  }
  item.SetSelected(true);
  Character::Instance->SetObjectInHands(*info);
}

void InventoryBlockUI::DeselectAll() {
  for (const auto& item : _items) item->SetSelected(false);
}
