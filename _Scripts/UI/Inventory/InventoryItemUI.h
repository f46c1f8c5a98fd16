#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

class InventoryBlockUI;
class ObjectData;

// One slot of the inventory bar: empty (icon hidden, button not interactable) or holding one
// object kind. The background's alpha marks the selected slot; its colour is the scene's.
// Requires a button on its scene object.
class InventoryItemUI : public platform::Script {
 public:
  // Fills the slot with `objectInfo`, reporting clicks to `inventoryBlock`. Selection is unchanged.
  void Init(ObjectData& objectInfo, InventoryBlockUI& inventoryBlock);
  // Empties and unselects the slot; it keeps its bar.
  void ResetView();
  void SetSelected(bool isSelected);

  // Null while the slot is empty.
  ObjectData* Info() const { return _objectInfo.Get(); }
  bool IsAvailable() const { return _isAvailable; }
  bool IsSelected() const { return _isSelected; }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnFirstFrame() override;

 private:
  platform::UiButton& Btn();
  void OnClicked();

  static constexpr float _backgroundAlpha = 10.0f / 255.0f;
  static constexpr float _backgroundSelectedAlpha = 180.0f / 255.0f;

  platform::Ref<platform::UiImage> _icon;
  platform::Ref<platform::UiImage> _background;
  platform::Ref<platform::UiButton> _btn;
  platform::Ref<InventoryBlockUI> _inventoryBlock;
  platform::Ref<ObjectData> _objectInfo;
  bool _isAvailable = true;
  bool _isSelected = false;
};
