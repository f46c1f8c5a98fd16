#pragma once

#include "platform/Ref.h"
#include "platform/Script.h"

class GamePanel;

// Locates the level's panels.
class UIManager : public platform::Script {
 public:
  static platform::Ref<UIManager> Instance;

  ::GamePanel& GamePanel() const;

 private:
  platform::Ref<::GamePanel> _gamePanel;
};
