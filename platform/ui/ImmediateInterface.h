#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

// A rectangle on the screen in pixels, measured from its top-left corner.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// How drawn text looks. A font size of 0 is the interface's default size.
struct TextStyle {
  int fontSize = 0;
  bool bold = false;
  Color color{1.0f};
};

// One text field as it was drawn.
struct DrawnTextField {
  PixelRect rect;
  std::string text;
  TextStyle style;
  Color contentColor{1.0f};
};

// The immediate-mode interface that scripts draw in their interface-draw hooks. Each pass starts
// afresh (in the render phase, just before the hooks) and records what it draws, for the screen
// and for tests. The content colour tints all that is drawn after it is set, across passes.
class ImmediateInterface final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Interface;

  explicit ImmediateInterface(Engine&) {}
  // The interface of the current engine.
  static ImmediateInterface& Current();

  Color ContentColor() const { return contentColor_; }
  void SetContentColor(const Color& color) { contentColor_ = color; }

  // Draws an editable text field and returns its text after this pass's editing (unchanged
  // without a keyboard).
  std::string TextField(const PixelRect& rect, const std::string& text, const TextStyle& style);

  // What the latest pass drew, in drawing order.
  std::span<const DrawnTextField> DrawnTextFields() const { return {fields_.data(), drawnCount_}; }

  void OnPhase(EnginePhase phase) override;

 private:
  Color contentColor_{1.0f};
  // Entries past drawnCount_ are kept to reuse their text buffers in later passes.
  std::vector<DrawnTextField> fields_;
  std::size_t drawnCount_ = 0;
};

}  // namespace platform
