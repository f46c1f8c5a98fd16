#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Script.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

class InventoryItemUI;
class ObjectData;

// The inventory bar: a fixed row of slots, collected at creation, that follows the player's
// inventory. A new object kind fills the first empty slot and is selected and held at once;
// removing one leaves an empty slot in its place. At most one slot is selected, and the selected
// slot's object is the one in the hands.
class InventoryBlockUI : public platform::Script {
 public:
  // Flips the panel; the open button is left as it is.
  void ToggleInventoryPanel();
  // A filled slot's click: selects and holds it, or, when it was selected, frees the hands.
  // An empty slot is ignored.
  void OnItemClicked(InventoryItemUI& item);

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  // Follows the inventory from here on: a kind added before this gets no slot.
  void OnFirstFrame() override;

 private:
  void Initialize();
  void ShowInventory();
  void HideInventory();
  void AddItem(ObjectData* objectInfo);
  void RemoveItem(ObjectData* objectData);
  InventoryItemUI* InitNewItem(ObjectData& objectInfo);
  InventoryItemUI* GetNextAvailableItem();
  InventoryItemUI* GetItem(const std::string& objectId);
  void DeselectAll();

  platform::Ref<platform::SceneObject> _inventoryPanel;
  platform::Ref<platform::UiButton> _inventoryButton;
  platform::Ref<platform::UiButton> _closeButton;
  platform::Ref<platform::UiRect> _itemViewsHolder;
  std::vector<platform::Ref<InventoryItemUI>> _items;
};
