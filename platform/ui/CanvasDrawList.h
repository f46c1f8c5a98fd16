#pragma once

#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/CanvasFrame.h"

namespace platform {

class Engine;
class OnScreenControl;
class RenderFrame;
class SceneObject;
class UiButton;

// A rectangle on the canvas, in canvas units from its lower-left corner.
struct CanvasRect {
  Vector2 center{0.0f};
  Vector2 size{0.0f};
  bool Contains(Vector2 point) const;
};

// A pressable rectangle: a button or an on-screen control, in drawing order.
template <class T>
struct CanvasTarget {
  CanvasRect rect;
  T* target = nullptr;
};

// What the first active canvas of the scene shows, walked in hierarchy order (parent before its
// children, so later items lie on top): its images and texts go to a frame by value, its buttons
// and on-screen controls stay here for the presses. A scene object with a rectangle places its
// rectangle's centre at its anchored position from the parent rectangle's lower-left corner; one
// without a rectangle takes its parent's, scaled about its centre by its own local scale. Inactive
// objects and disabled elements are left out. The lists keep their room, so a steady frame
// allocates nothing.
class CanvasDrawList {
 public:
  // False when the scene has no active canvas (the lists and the frame's canvas are then empty).
  bool Gather(const Engine& engine, RenderFrame& frame);

  Vector2 CanvasSize() const { return canvasSize_; }
  // The topmost interactable button under a canvas point, or null.
  UiButton* ButtonAt(Vector2 point) const;
  // The topmost on-screen control under a canvas point that counts (enabled on an active object).
  OnScreenControl* ControlAt(Vector2 point) const;
  const std::vector<CanvasTarget<OnScreenControl>>& Controls() const { return controls_; }

 private:
  struct Frame {
    CanvasRect rect;
    Vector2 scale{1.0f};
    CanvasClip clip;
  };
  void Walk(const SceneObject& object, const Frame& parent, RenderFrame& frame);
  void AddElements(const SceneObject& object, const Frame& placed, RenderFrame& frame);

  Vector2 canvasSize_{0.0f};
  std::vector<CanvasTarget<UiButton>> buttons_;
  std::vector<CanvasTarget<OnScreenControl>> controls_;
};

}  // namespace platform
