/*
 * Turns SDL events into key states, axes, on-screen control values and button presses. Handle
 * takes the events one at a time: keys go straight to Input, while locked mouse motion is only
 * summed in the object. EndOfEvents must follow once the frame's events are handled, because it
 * writes that sum to the mouse axes and clears it. A press on a control in mobile mode is
 * remembered until the button is lifted, and motion in between drags that control.
 */
#include "platform/window/WindowInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/UiButton.h"

namespace platform {
namespace {

// Screen pixels (from the top-left) to canvas units (from the lower-left).
Vector2 ToCanvas(int x, int y, Vector2 screen, const CanvasDrawList& canvas) {
  // Window y grows downward and canvas y upward, hence the 1 - y. On a 200 by 100 screen with a
  // 400 by 200 canvas, pixel (50, 25) becomes (100, 150). Both parts of `screen` must be nonzero,
  // since they divide.
  const Vector2 size = canvas.CanvasSize();
  return Vector2(static_cast<float>(x) / screen.x * size.x, (1.0f - static_cast<float>(y) / screen.y) * size.y);
}

}  // namespace

std::optional<Key> WindowInput::KeyOf(SDL_Scancode s) {
  // SDL numbers A to Z in a row, so the difference is 0 for A and 25 for Z; Key must keep its
  // letters first and in that order.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<platform::Key>(s - SDL_SCANCODE_A);
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    // Digit1 to Digit9 must be consecutive in Key: scancode 3 gives Digit1 + 2. SDL places 0 after
    // 9, so it has its own case below.
    return static_cast<platform::Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
  }
  switch (s) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

void WindowInput::Handle(const SDL_Event& event, Input& input, const CanvasDrawList& canvas, Vector2 screen,
                         bool cursorLocked, bool mobile) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key, input);
      break;
    case SDL_MOUSEMOTION:
      if (cursorLocked) {
        // Adds rather than assigns, as one frame can bring several motion events. A move of 10
        // pixels right and 5 down adds (1, -0.5).
        mouse_ += Vector2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) * kMouseScale;
        mouseMoved_ = true;
      } else if (touched_) {
        Drag(ToCanvas(event.motion.x, event.motion.y, screen, canvas));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !cursorLocked) {
        Press(ToCanvas(event.button.x, event.button.y, screen, canvas), input, canvas, mobile);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Unlike the press, the release ignores cursorLocked, so a control touched before the cursor
      // was locked is still let go.
      if (event.button.button == SDL_BUTTON_LEFT) Lift();
      break;
    default:
      break;
  }
}

void WindowInput::OnKey(const SDL_KeyboardEvent& key, Input& input) {
  // SDL repeats key-down events while a key is held; dropping them passes on only real changes.
  if (key.repeat) return;
  const bool down = key.type == SDL_KEYDOWN;
  bool moves = true;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_W: case SDL_SCANCODE_UP: forward_ = down; break;
    case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: back_ = down; break;
    case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: left_ = down; break;
    case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: right_ = down; break;
    default: moves = false; break;
  }
  // Only a movement key touches the axes, so a timeline's axes hold while other keys are pressed.
  if (moves) UpdateMoveAxes(input);
  // Movement keys come through here too, so W drives the axis and is also reported as a key.
  if (auto k = KeyOf(key.keysym.scancode)) input.ChangeKey(*k, down);
}

void WindowInput::UpdateMoveAxes(Input& input) const {
  // Opposite directions held together cancel: 1 - 1 = 0.
  input.SetRawAxis(InputAxis::Vertical, static_cast<float>(forward_) - static_cast<float>(back_));
  input.SetRawAxis(InputAxis::Horizontal, static_cast<float>(right_) - static_cast<float>(left_));
}

void WindowInput::EndOfEvents(Input& input) {
  // The second condition writes the zero once after motion stops. If frame 1 moves, frame 2 writes
  // (0, 0), and frame 3 leaves the axes alone.
  if (mouseMoved_ || mouseAxesSet_) {
    input.SetRawAxis(InputAxis::MouseX, mouse_.x);
    input.SetRawAxis(InputAxis::MouseY, mouse_.y);
  }
  // Must be copied before mouseMoved_ is cleared, or the next frame would not know to reset the
  // axes.
  mouseAxesSet_ = mouseMoved_;
  mouseMoved_ = false;
  mouse_ = Vector2(0.0f);
}

void WindowInput::Press(Vector2 point, Input&, const CanvasDrawList& canvas, bool mobile) {
  if (mobile) {
    if (OnScreenControl* control = canvas.ControlAt(point)) {
      for (const auto& target : canvas.Controls()) {
        if (target.target != control) continue;
        touchCenter_ = target.rect.center;
        // Half sizes are kept at 1 or more because Drag divides by them.
        touchHalfSize_ = glm::max(target.rect.size * 0.5f, Vector2(1.0f));
      }
      // Set before Drag, which returns at once when nothing is touched. The touch point thus gives
      // the control a value without waiting for motion.
      touched_ = Ref<OnScreenControl>(control);
      if (control->BoundKey()) control->SetPressed(true);
      Drag(point);
      return;
    }
  }
  if (UiButton* button = canvas.ButtonAt(point)) button->PressInInputPhase();
}

void WindowInput::Drag(Vector2 point) {
  if (!touched_) return;
  const auto axis = touched_->BoundAxis();
  if (!axis) return;
  // With center (100, 100) and half size (50, 50), point (125, 40) gives (0.5, -1.2), clamped to
  // (0.5, -1).
  const Vector2 offset = glm::clamp((point - touchCenter_) / touchHalfSize_, Vector2(-1.0f), Vector2(1.0f));
  const bool vertical = *axis == InputAxis::Vertical || *axis == InputAxis::MouseY;
  touched_->SetValue(vertical ? offset.y : offset.x);
}

void WindowInput::Lift() {
  if (!touched_) return;
  // The control goes back to rest before the reference is dropped; a control can have a key, an
  // axis or both.
  if (touched_->BoundKey()) touched_->SetPressed(false);
  if (touched_->BoundAxis()) touched_->SetValue(0.0f);
  touched_.Reset();
}

}  // namespace platform
