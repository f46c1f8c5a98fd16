#pragma once

#include <optional>

#include <SDL.h>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/input/Key.h"
#include "platform/input/OnScreenControl.h"

namespace platform {

class CanvasDrawList;
class Input;

// Turns the window's keyboard and mouse events into the engine's input, as the timeline's keys
// and axes would give them: W/S and the up/down arrows make the "Vertical" axis, A/D and left/right
// "Horizontal"; mouse motion while the cursor is locked makes "Mouse X" and "Mouse Y" for the frame
// in which it happened (kMouseScale units per pixel, y up). A left click with the cursor free
// presses the topmost button under it (delivered in the input phase, as a timeline's click is);
// in mobile mode the mouse is a finger on the on-screen controls instead.
class WindowInput {
 public:
  static constexpr float kMouseScale = 0.1f;

  // The engine key of a keyboard position, or none for one the game does not know.
  static std::optional<Key> KeyOf(SDL_Scancode scancode);

  // Handles one event; the canvas is what the screen shows, `screen` the window's size in pixels.
  void Handle(const SDL_Event& event, Input& input, const CanvasDrawList& canvas, Vector2 screen, bool cursorLocked,
              bool mobile);
  // Ends the pumping of one frame: mouse axes that moved in an earlier frame and not in this one
  // go back to 0.
  void EndOfEvents(Input& input);

 private:
  void OnKey(const SDL_KeyboardEvent& key, Input& input);
  void UpdateMoveAxes(Input& input) const;
  void Press(Vector2 point, Input& input, const CanvasDrawList& canvas, bool mobile);
  void Drag(Vector2 point);
  void Lift();

  bool forward_ = false, back_ = false, left_ = false, right_ = false;
  Vector2 mouse_{0.0f};
  bool mouseMoved_ = false;
  bool mouseAxesSet_ = false;
  Ref<OnScreenControl> touched_;
  Vector2 touchCenter_{0.0f};
  Vector2 touchHalfSize_{1.0f};
};

}  // namespace platform
