#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace platform {

// The root of an interface: it spans the screen, and its rectangle (a UiRect on the same scene
// object, which the canvas requires) gives the interface's width and height.
class UiCanvas final : public Behaviour {
 public:
  // The canvas's rectangle; the lookup is made once and kept.
  UiRect& Rect();
  float Width() { return Rect().Width(); }
  float Height() { return Rect().Height(); }

 protected:
  void Created() override;

 private:
  Ref<UiRect> rect_;
};

}  // namespace platform
