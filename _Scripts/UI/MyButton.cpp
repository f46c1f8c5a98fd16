/*
 * Finds the button beside it and routes its clicks to the subclass's OnClick.
 */
#include "UI/MyButton.h"

#include "platform/core/SceneObject.h"

platform::UiButton& MyButton::Btn() {
  if (!_btn) _btn = Owner().Find<platform::UiButton>();
  return _btn.Require();
}

void MyButton::OnFirstFrame() { Btn().Clicked.Subscribe(this, &MyButton::OnClick); }
