#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiCanvas.h"

class GamePanel;
class MenuPanel;

// The scene service through which the rest of the game reaches the level's interface.
class UIManager : public platform::Script {
 public:
  // The manager created last; never cleared, so one left from an unloaded level tests as not live.
  static inline platform::Ref<UIManager> Instance;

  ::GamePanel& GamePanel() const;
  ::MenuPanel& MenuPanel() const;
  platform::UiCanvas& MainCanvas() const { return _mainCanvas.Require(); }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnCreate() override;
  // Every level opens on the menu, paused.
  void OnFirstFrame() override;

 private:
  platform::Ref<::GamePanel> _gamePanel;
  platform::Ref<::MenuPanel> _menuPanel;
  platform::Ref<platform::UiCanvas> _mainCanvas;
};
