/*
 * Each frame's canvas is rebuilt from the scene tree here: Gather clears the old results, finds a
 * canvas and walks its subtree depth first, working out each object's rectangle, scale and clip
 * from its parent's. Images and texts go into the frame as the walk meets them, while buttons and
 * controls go into lists in that same order. ButtonAt and ControlAt search those lists, so they
 * answer for the latest Gather. The lists hold plain pointers to the components and do not keep
 * them alive.
 */
#include "platform/ui/CanvasDrawList.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/OnScreenControl.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasScaler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

namespace platform {
namespace {

// Searches an object before its children. An inactive object rules out its whole subtree, but a
// disabled canvas on an active object does not stop the search below it.
const UiCanvas* FirstActiveCanvas(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (const auto* canvas = object.Find<UiCanvas>(); canvas && canvas->IsActiveAndEnabled()) return canvas;
  for (const Transform* child : object.GetTransform().Children()) {
    if (const UiCanvas* canvas = FirstActiveCanvas(child->Owner())) return canvas;
  }
  return nullptr;
}

template <class T>
T* TopmostAt(const std::vector<CanvasTarget<T>>& targets, Vector2 point) {
  // Later entries are drawn on top, so the search runs backwards and the first hit is the topmost
  // one.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->rect.Contains(point)) return it->target;
  }
  return nullptr;
}

// Rectangles that do not meet give a min above the max: x from 0 to 100 against a centre of 150
// and size of 40 gives min 130, max 100. Further overlaps only raise min and lower max, so the
// clip stays empty.
CanvasClip Overlap(const CanvasClip& clip, const CanvasRect& rect) {
  const Vector2 half = rect.size * 0.5f;
  return {glm::max(clip.min, rect.center - half), glm::min(clip.max, rect.center + half)};
}

}  // namespace

// Edges count as inside, so on an edge shared by two targets the later one wins.
bool CanvasRect::Contains(Vector2 point) const {
  return std::abs(point.x - center.x) <= size.x * 0.5f && std::abs(point.y - center.y) <= size.y * 0.5f;
}

bool CanvasDrawList::Gather(const Engine& engine, RenderFrame& frame) {
  buttons_.clear();
  controls_.clear();
  canvasSize_ = Vector2(0.0f);
  frame.Canvas().Clear(canvasSize_);
  const UiCanvas* canvas = nullptr;
  for (const SceneObject* root : engine.Roots()) {
    if ((canvas = FirstActiveCanvas(*root))) break;
  }
  if (!canvas) return false;
  // Fit comes before the size is read, so that any change it makes to the size counts in this
  // frame.
  if (auto* scaler = canvas->Owner().Find<UiCanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
    scaler->Fit(Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
  }
  const UiRect* rect = canvas->Owner().Find<UiRect>();
  canvasSize_ = rect ? rect->Size() : Vector2(0.0f);
  frame.Canvas().Clear(canvasSize_);
  const CanvasRect whole{canvasSize_ * 0.5f, canvasSize_};
  // The canvas object fills the whole canvas at scale 1, so it bypasses Walk, which would apply
  // its own local scale and anchors.
  AddElements(canvas->Owner(), Frame{whole, Vector2(1.0f), {}}, frame);
  for (const Transform* child : canvas->OwnTransform().Children()) {
    Walk(child->Owner(), Frame{whole, Vector2(1.0f), {}}, frame);
  }
  return true;
}

void CanvasDrawList::Walk(const SceneObject& object, const Frame& parent, RenderFrame& drawn) {
  if (!object.ActiveInHierarchy()) return;
  const Vector2 ownScale(object.GetTransform().LocalScale());
  Frame frame;
  frame.scale = parent.scale * ownScale;
  frame.clip = parent.clip;
  if (const UiRect* rect = object.Find<UiRect>()) {
    const Vector2 lowerLeft = parent.rect.center - parent.rect.size * 0.5f;
    const Vector2 anchors = (rect->AnchorMin() + rect->AnchorMax()) * 0.5f;
    const Vector2 spread = (rect->AnchorMax() - rect->AnchorMin()) * parent.rect.size;
    frame.rect.center = lowerLeft + anchors * parent.rect.size + rect->AnchoredPosition() * parent.scale;
    // The spread comes from the parent's already scaled size and needs only this object's scale;
    // Size() is unscaled and needs the accumulated one. With a parent 800 wide, anchors 0 to 1, a
    // Size() of -20 and all scales 1, the width is 780.
    frame.rect.size = spread * ownScale + rect->Size() * frame.scale;
  } else {
    frame.rect.center = parent.rect.center;
    frame.rect.size = parent.rect.size * ownScale;
  }
  AddElements(object, frame, drawn);
  // Narrowed only after the object's own elements are added, so a mask clips its descendants and
  // not its own image or text.
  if (const auto* mask = object.Find<UiMask>(); mask && mask->IsActiveAndEnabled()) {
    frame.clip = Overlap(frame.clip, frame.rect);
  }
  for (const Transform* child : object.GetTransform().Children()) Walk(child->Owner(), frame, drawn);
}

void CanvasDrawList::AddElements(const SceneObject& object, const Frame& placed, RenderFrame& frame) {
  const CanvasRect& rect = placed.rect;
  if (const auto* image = object.Find<UiImage>(); image && image->IsActiveAndEnabled()) {
    frame.Canvas().AddImage(rect.center, rect.size, image->GetColor(), frame.NameSprite(image->GetSprite()),
                            image->FillAmount(), placed.clip);
  }
  if (const auto* text = object.Find<UiTextBase>(); text && text->IsActiveAndEnabled() && !text->Text().empty()) {
    frame.Canvas().AddText(rect.center, rect.size, text->Text(), dynamic_cast<const UiRichText*>(text) != nullptr,
                           placed.clip);
  }
  // A button that is not interactable is not listed, so a press there can reach a button beneath
  // it.
  if (auto* button = object.Find<UiButton>(); button && button->IsActiveAndEnabled() && button->Interactable()) {
    buttons_.push_back({rect, button});
  }
  if (auto* control = object.Find<OnScreenControl>(); control && control->IsActiveAndEnabled()) {
    controls_.push_back({rect, control});
  }
}

UiButton* CanvasDrawList::ButtonAt(Vector2 point) const { return TopmostAt(buttons_, point); }

OnScreenControl* CanvasDrawList::ControlAt(Vector2 point) const { return TopmostAt(controls_, point); }

}  // namespace platform
