#pragma once

#include "platform/core/Script.h"

// Base of the interface panels: showing and hiding switch the panel's own scene object.
class UiElement : public platform::Script {
 public:
  virtual void Show();
  virtual void Hide();
};
