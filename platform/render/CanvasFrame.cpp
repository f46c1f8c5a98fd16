/*
 * Records a canvas as a flat list of items, with the characters of its texts joined in one string.
 * Clear starts a new recording; the items then keep the order of the Add calls.
 */
#include "platform/render/CanvasFrame.h"

namespace platform {

void CanvasFrame::Clear(Vector2 size) {
  size_ = size;
  items_.clear();
  text_.clear();
}

void CanvasFrame::AddImage(Vector2 center, Vector2 size, const Color& color, ObjectId sprite, float fillAmount,
                           const CanvasClip& clip) {
  CanvasDraw& item = items_.emplace_back();
  item.center = center;
  item.size = size;
  item.color = color;
  item.sprite = sprite;
  item.fillAmount = fillAmount;
  item.clip = clip;
}

void CanvasFrame::AddText(Vector2 center, Vector2 size, std::string_view text, bool rich, const CanvasClip& clip) {
  CanvasDraw& item = items_.emplace_back();
  item.kind = CanvasDraw::Kind::Text;
  item.center = center;
  item.size = size;
  item.rich = rich;
  item.clip = clip;
  // Taken before the append: with "abc" stored, adding "de" gives start 3 and count 2.
  item.firstChar = text_.size();
  item.charCount = text.size();
  text_.append(text);
}

}  // namespace platform
