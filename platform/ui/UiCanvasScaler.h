#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace platform {

// Sizes its canvas (a UiCanvas on the same scene object, which the scaler requires) for the
// screen, so the interface keeps its proportions at any size: one scale factor for both axes,
// between the screen's width ratio and height ratio to the reference resolution, blended in log2
// space by the match (0 follows the width, 1 the height, 0.5 halfway). The canvas then measures
// the screen's size divided by that factor. It fits at creation and before each frame's canvas is
// gathered, while enabled.
class UiCanvasScaler final : public Behaviour {
 public:
  // The factor for a screen (both sizes above 0); a match outside 0..1 counts as its nearer end.
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
  // Sets the canvas's size for a screen of this many pixels.
  void Fit(Vector2 screen);

  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 reference) { reference_ = reference; }
  float Match() const { return match_; }
  void SetMatch(float match) { match_ = match; }

  void DeclareFields(FieldVisitor& fields) override;

 protected:
  void Created() override;

 private:
  Vector2 reference_{1920.0f, 1080.0f};
  float match_ = 0.0f;
};

}  // namespace platform
