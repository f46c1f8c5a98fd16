#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiButton.h"

// Base of buttons whose click behaviour is a class of its own. Needs a button on its scene object.
class MyButton : public platform::Script {
 protected:
  // Once per click of the button, from the button's first frame on.
  virtual void OnClick() = 0;
  // The button on this scene object, looked up again once the cached one is gone.
  platform::UiButton& Btn();

  void OnFirstFrame() override;

 private:
  platform::Ref<platform::UiButton> _btn;
};
