/*
 * Finds the largest pixel size at which a text fits a box by bisecting between the minimum and the
 * asked size. Each trial overwrites the kept size and lines, so readers see whichever layout was
 * made last. Lines are offsets into the caller's text, not copies of it.
 */
#include "platform/ui/LabelFit.h"

#include <algorithm>

namespace platform {

void LabelFit::Fit(std::string_view text, Vector2 box, int largestPixels, Measure& measure) {
  const int largest = std::max(largestPixels, kMinPixels);
  if (FitsAt(largest, text, box, measure)) return;
  // Fitting gets no worse as the size shrinks, so the largest size that fits is searched for.
  int fits = kMinPixels - 1;
  int fails = largest;
  // Sizes strictly between the two bounds are untried: with a largest size of 40 the first trial
  // is 7 + 33 / 2 = 23.
  while (fails - fits > 1) {
    const int middle = fits + (fails - fits) / 2;
    if (FitsAt(middle, text, box, measure)) fits = middle;
    else fails = middle;
  }
  if (fits < kMinPixels) {
    pixelSize_ = kMinPixels;
    Wrap(text, box.x, kMinPixels, measure);
  } else {
    // The last trial may have failed and left its own lines, so the chosen size is laid out again.
    FitsAt(fits, text, box, measure);
  }
}

bool LabelFit::FitsAt(int pixelSize, std::string_view text, Vector2 box, Measure& measure) {
  pixelSize_ = pixelSize;
  Wrap(text, box.x, pixelSize, measure);
  if (static_cast<float>(lines_.size()) * LineHeight() > box.y) return false;
  return std::all_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return measure.Width(text.substr(line.first, line.count), pixelSize) <= box.x;
  });
}

void LabelFit::Wrap(std::string_view text, float width, int pixelSize, Measure& measure) {
  lines_.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    // Words join the line while it still fits; the first word always stays.
    std::size_t next = end;
    while (next < text.size()) {
      std::size_t after = text.find(' ', next + 1);
      if (after == std::string_view::npos) after = text.size();
      if (measure.Width(text.substr(start, after - start), pixelSize) > width) break;
      next = after;
    }
    end = next;
    // An empty text still gets here once and yields one line of count 0.
    lines_.push_back({start, end - start});
    if (end >= text.size()) return;
    start = end + 1;
  }
}

}  // namespace platform
