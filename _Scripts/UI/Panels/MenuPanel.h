#pragma once

#include "UI/Panels/UiElement.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiButton.h"

// The start menu every level opens with. While it is shown the global time scale is 0; its start
// button hides it and shows the game panel.
class MenuPanel : public UiElement {
 public:
  // Subscribes the start button on the first call only, then shows the menu and stops scaled time.
  void Show() override;
  // Hides the menu, then lets scaled time run again.
  void Hide() override;

  void DeclareFields(platform::FieldVisitor& f) override;

 private:
  void Init();
  void OnStartButtonClicked();

  platform::Ref<platform::UiButton> _startButton;
  bool _isInit = false;
};
