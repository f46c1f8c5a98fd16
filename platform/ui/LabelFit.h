#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace platform {

// How a label's text fits its rectangle: at the largest pixel size, from the label's usual size
// down to a minimum, at which it stands on one line or, broken at its spaces (a no-break space holds), on lines that each
// fit the rectangle's width and together its height. When nothing fits even at the minimum, the
// text is wrapped at the minimum size (a word longer than the width keeps a line of its own).
class LabelFit {
 public:
  // The width in pixels of a line of text at a pixel size, as it would be drawn.
  class Measure {
   public:
    virtual ~Measure() = default;
    virtual float Width(std::string_view line, int pixelSize) = 0;
  };
  struct Line {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  static constexpr int kMinPixels = 8;
  // The distance between two baselines, in pixel sizes.
  static constexpr float kLineSpacing = 1.25f;

  // Lays `text` out in a box of `box` pixels, starting from `largestPixels`; keeps its room.
  void Fit(std::string_view text, Vector2 box, int largestPixels, Measure& measure);

  int PixelSize() const { return pixelSize_; }
  float LineHeight() const { return kLineSpacing * static_cast<float>(pixelSize_); }
  // The lines as parts of the fitted text, top to bottom, the spaces between them left out.
  std::span<const Line> Lines() const { return lines_; }

 private:
  bool FitsAt(int pixelSize, std::string_view text, Vector2 box, Measure& measure);
  void Wrap(std::string_view text, float width, int pixelSize, Measure& measure);

  int pixelSize_ = 0;
  std::vector<Line> lines_;
};

}  // namespace platform
