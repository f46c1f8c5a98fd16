#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace platform {

// The area of the canvas an item may cover, in canvas units; unbounded unless an element clips it.
struct CanvasClip {
  Vector2 min{-std::numeric_limits<float>::infinity()};
  Vector2 max{std::numeric_limits<float>::infinity()};
};

// One image or one text of the canvas, placed by its rectangle's centre and size.
struct CanvasDraw {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Vector2 center{0.0f};
  Vector2 size{0.0f};
  Color color{1.0f};
  ObjectId sprite;          // images: unset draws the colour alone
  float fillAmount = 1.0f;  // images: the part shown, from the left
  CanvasClip clip;
  bool rich = false;        // texts: markup tags are not shown
  std::size_t firstChar = 0;
  std::size_t charCount = 0;
};

// What a canvas shows, by value, in drawing order (later items lie on top): sprites named by id,
// texts kept in its own character store. Clearing keeps the room, so a steady frame allocates nothing.
class CanvasFrame {
 public:
  // An empty canvas of this size; a size of 0 is no canvas.
  void Clear(Vector2 size);
  void AddImage(Vector2 center, Vector2 size, const Color& color, ObjectId sprite, float fillAmount,
                const CanvasClip& clip = {});
  void AddText(Vector2 center, Vector2 size, std::string_view text, bool rich, const CanvasClip& clip = {});

  Vector2 Size() const { return size_; }
  std::span<const CanvasDraw> Items() const { return items_; }
  std::string_view TextOf(const CanvasDraw& item) const {
    return std::string_view(text_).substr(item.firstChar, item.charCount);
  }

 private:
  Vector2 size_{0.0f};
  std::vector<CanvasDraw> items_;
  std::string text_;
};

}  // namespace platform
