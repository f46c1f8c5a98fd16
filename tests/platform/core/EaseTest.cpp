/*
 * Compares the easing shapes with values worked out by hand, then scans the overshooting shape for
 * its highest point.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Ease.h"

using platform::Ease;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  float fraction;
  float expected;
};

// Out-quad is 1 - (1 - t)², so a quarter gives 1 - 0.5625 = 0.4375. With u = t - 1, back-out is 1
// + (s + 1)u³ + su²: for s = 2 and t = 0.5 that is 1 - 0.375 + 0.5 = 1.125.
TEST(Ease, NamedShapesGiveTheirValues) {
  const EaseCase cases[] = {
      {"linear start", Ease::Linear(), 0.0f, 0.0f},
      {"linear quarter", Ease::Linear(), 0.25f, 0.25f},
      {"linear end", Ease::Linear(), 1.0f, 1.0f},
      {"out-quad start", Ease::OutQuad(), 0.0f, 0.0f},
      {"out-quad quarter", Ease::OutQuad(), 0.25f, 0.4375f},
      {"out-quad half", Ease::OutQuad(), 0.5f, 0.75f},
      {"out-quad end", Ease::OutQuad(), 1.0f, 1.0f},
      {"back-out 2 start", Ease::BackOut(2.0f), 0.0f, 0.0f},
      {"back-out 2 half", Ease::BackOut(2.0f), 0.5f, 1.125f},
      {"back-out 2 near its peak", Ease::BackOut(2.0f), 0.56f, 1.131648f},
      {"back-out 2 end", Ease::BackOut(2.0f), 1.0f, 1.0f},
      {"back-out customary half", Ease::BackOut(1.70158f), 0.5f, 1.0876975f},
      {"before the start clamps", Ease::BackOut(2.0f), -0.5f, 0.0f},
      {"after the end clamps", Ease::OutQuad(), 1.5f, 1.0f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(c.ease.Evaluate(c.fraction), c.expected, 1e-5f) << c.name;
  }
}

// For s = 2 the slope 9u² + 4u is zero at u = -4/9, so the peak lies at t = 5/9 with the value 1 +
// 32/243, about 1.1317.
TEST(Ease, BackOutWithOvershootTwoPassesTheGoalByAboutThirteenPercentNearFiftySixHundredths) {
  const Ease ease = Ease::BackOut(2.0f);
  float peak = 0.0f;
  float peakAt = 0.0f;
  // The scan moves in steps of 0.001, which is why the position is only checked to within 1e-3.
  // The curve is flat near its peak, so the height still comes out much closer.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    if (ease.Evaluate(t) > peak) {
      peak = ease.Evaluate(t);
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 1.0f + 32.0f / 243.0f, 1e-5f);
  EXPECT_NEAR(peakAt, 5.0f / 9.0f, 1e-3f);
}

}  // namespace
