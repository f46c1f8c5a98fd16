/*
 * Turns a screen size into a canvas size through one blended scale factor. Created fits once with
 * the current screen if the component is enabled; changing the reference or the match takes effect
 * only at the next Fit.
 */
#include "platform/ui/UiCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiCanvas.h"

namespace platform {
namespace {

const RegisterComponent<UiCanvasScaler> registration("UiCanvasScaler", Requires<UiCanvas>("UiCanvas"));

}  // namespace

float UiCanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float widthLog = std::log2(screen.x / reference.x);
  const float heightLog = std::log2(screen.y / reference.y);
  // For a 3840 by 1080 screen, a 1920 by 1080 reference and match 0.5, the logs are 1 and 0, so
  // the factor is 2^0.5, about 1.41.
  return std::exp2(widthLog + (heightLog - widthLog) * t);
}

void UiCanvasScaler::Fit(Vector2 screen) {
  // Sizes of 0 or less would break the ratios and their logarithms, so the canvas keeps its size.
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference_.x <= 0.0f || reference_.y <= 0.0f) return;
  UiCanvas* canvas = Owner().Find<UiCanvas>();
  if (!canvas) return;
  canvas->Rect().SetSize(screen / ScaleFor(screen, reference_, match_));
}

void UiCanvasScaler::Created() {
  if (Enabled()) Fit(Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
}

void UiCanvasScaler::DeclareFields(FieldVisitor& fields) {
  Behaviour::DeclareFields(fields);
  fields("referenceResolution", reference_);
  fields("match", match_);
}

}  // namespace platform
