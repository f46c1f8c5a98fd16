/*
 * Checks the rotation, projection and interpolation helpers against hand-worked values, mostly
 * from tables of cases run in a loop or as parameterised tests. Rotations are judged by where they
 * send the forward, up and right axes, or by ApproximatelyEqual, because q and -q are the same
 * rotation and comparing components would tell them apart. Near and AnglesNear return assertion
 * results, so a failure prints both vectors. Sweeps over many inputs back up the tables with
 * properties that must hold for each input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// The axes the tables are written in: y is up, z is forward, and a positive yaw turns forward
// toward right.
constexpr Vector3 kRight(1, 0, 0);
constexpr Vector3 kUp(0, 1, 0);
constexpr Vector3 kForward(0, 0, 1);

// std::to_string prints six decimals, so a difference below about 1e-6 can fail a check and still
// look equal in the message.
std::string Show(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Show(actual) << " where " << Show(expected) << " was expected";
}

// Angles compared on the circle: 359.9999 is near 0.
::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    // std::remainder gives the signed distance to the nearest whole turn: 359.9999 against 0
    // yields -0.0001, and 350 against 10 yields -20. The negated comparison below also rejects a
    // NaN, which a plain "off > tolerance" would let pass.
    const float off = std::remainder(actual[i] - expected[i], 360.0f);
    if (!(std::abs(off) <= tolerance)) {
      return ::testing::AssertionFailure() << Show(actual) << " where " << Show(expected) << " was expected";
    }
  }
  return ::testing::AssertionSuccess();
}

bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// The tables fill this by position, so the order forward, up, right must not change.
struct Axes {
  Vector3 forward, up, right;
};

struct EulerCase {
  const char* name;
  Vector3 degrees;
  Axes expected;
};

class EulerRotationCases : public ::testing::TestWithParam<EulerCase> {};

// Combined cases are chosen so that any other order of the three turns gives other axes.
INSTANTIATE_TEST_SUITE_P(
    MathUtil, EulerRotationCases,
    ::testing::Values(EulerCase{"None", {0, 0, 0}, {kForward, kUp, kRight}},
                      EulerCase{"YawTurnsForwardToRight", {0, 90, 0}, {kRight, kUp, -kForward}},
                      EulerCase{"NegativeYawTurnsForwardToLeft", {0, -90, 0}, {-kRight, kUp, kForward}},
                      EulerCase{"PitchTurnsForwardDown", {90, 0, 0}, {-kUp, kForward, kRight}},
                      EulerCase{"RollTurnsRightToUp", {0, 0, 90}, {kForward, -kRight, kUp}},
                      EulerCase{"WholeTurnsAddNothing", {360, -720, 360}, {kForward, kUp, kRight}},
                      EulerCase{"PitchBeforeYaw", {90, 90, 0}, {-kUp, kRight, -kForward}},
                      EulerCase{"RollBeforeYaw", {0, 90, 90}, {kRight, kForward, kUp}},
                      EulerCase{"RollBeforePitch", {90, 0, 90}, {-kUp, -kRight, kForward}}),
    [](const auto& param) { return std::string(param.param.name); });

// The turns act as roll about z, then pitch about x, then yaw about y, all about fixed axes. For
// (0, 90, 90) the roll takes up to -right and the yaw takes that on to forward. Yawing first would
// leave up alone, and the roll would end at -right.
TEST_P(EulerRotationCases, GivesTheExpectedAxes) {
  const EulerCase& c = GetParam();
  const Quaternion q = platform::EulerRotation(c.degrees);
  EXPECT_TRUE(Near(q * kForward, c.expected.forward)) << "forward";
  EXPECT_TRUE(Near(q * kUp, c.expected.up)) << "up";
  EXPECT_TRUE(Near(q * kRight, c.expected.right)) << "right";
}

TEST(MathUtil, EulerAnglesGiveBackTheAnglesWrappedToOneTurn) {
  struct Case {
    Vector3 in, out;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{45, 180, 270}, {45, 180, 270}},
      {{-89, 359, 1}, {271, 359, 1}},
      {{0, 400, -370}, {0, 40, 350}},
      // Pitched past straight down: the same rotation with x under 90.
      {{120, 0, 0}, {60, 180, 180}},
      // At the poles only y - z (looking down) or y + z (looking up) is fixed; z is reported as 0.
      {{90, 30, 40}, {90, 350, 0}},
      {{270, 30, 40}, {270, 70, 0}},
  };
  // Each angle is wrapped on its own: -370 comes back as 350 and 400 as 40. At the poles y and z
  // merge: for (90, 30, 40) y - z is -10, reported as y = 350, and for (270, 30, 40) y + z is 70.
  for (const Case& c : cases) {
    EXPECT_TRUE(AnglesNear(platform::EulerAngles(platform::EulerRotation(c.in)), c.out, 2e-3f)) << "from " << Show(c.in);
  }
}

TEST(MathUtil, EulerAnglesRebuildEveryRotationOfASweepWithAnglesBelowOneTurn) {
  // The three step sizes are exact in float, so the loops end at exactly 180 and x hits both
  // poles, -90 and 90. Rotations are compared instead of angles, because several sets of angles
  // describe the same rotation.
  for (float x = -180; x <= 180; x += 22.5f) {
    for (float y = -180; y <= 180; y += 30) {
      for (float z = -180; z <= 180; z += 45) {
        const Quaternion q = platform::EulerRotation({x, y, z});
        const Vector3 angles = platform::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(angles[i], 0.0f) << Show({x, y, z});
          ASSERT_LT(angles[i], 360.0f) << Show({x, y, z});
        }
        ASSERT_TRUE(platform::ApproximatelyEqual(platform::EulerRotation(angles), q, 1e-4f))
            << Show({x, y, z}) << " came back as " << Show(angles);
      }
    }
  }
}

TEST(MathUtil, EulerAnglesOfATinyNegativeTurnStayBelow360) {
  // Adding 360 to -1e-5 rounds to exactly 360 in float, where neighbouring values just below 360
  // are about 3e-5 apart. Simple wrapping would therefore break the rule that angles stay below
  // one turn.
  const Vector3 angles = platform::EulerAngles(platform::EulerRotation({0, -1e-5f, 0}));
  EXPECT_LT(angles.y, 360.0f);
  EXPECT_TRUE(platform::ApproximatelyEqual(platform::EulerRotation(angles), platform::IdentityRotation()));
}

TEST(MathUtil, EulerAnglesOfAnUnnormalisedQuaternionAreThoseOfItsRotation) {
  const Quaternion q = platform::EulerRotation({10, 20, 30});
  EXPECT_TRUE(AnglesNear(platform::EulerAngles(q * 3.0f), {10, 20, 30}, 2e-3f));
}

TEST(MathUtil, AxisAngleRotationTurnsAboutTheNormalisedAxis) {
  struct Case {
    Vector3 axis;
    float degrees;
    Vector3 forward;
  };
  const std::vector<Case> cases = {
      {kRight, 90, -kUp},
      {{0, 3, 0}, 90, kRight},
      {kUp, -90, -kRight},
      {kRight, 180, -kForward},
      {{0, 0, 0}, 90, kForward},  // no axis: no turn
  };
  for (const Case& c : cases) {
    const Quaternion q = platform::AxisAngleRotation(c.axis, c.degrees);
    // Catches an axis used without normalising: (0, 3, 0) by 90 degrees would give a length of
    // sqrt(0.5 + 9 * 0.5), about 2.24. The zero axis must give a unit quaternion as well.
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(q * kForward, c.forward)) << "about " << Show(c.axis) << " by " << c.degrees;
  }
}

TEST(MathUtil, RotationBlendClampsTheFraction) {
  const Quaternion a = platform::AxisAngleRotation(kUp, 0);
  const Quaternion b = platform::AxisAngleRotation(kUp, 90);
  struct Case {
    float t;
    float degrees;
  };
  const std::vector<Case> cases = {{-1, 0}, {0, 0}, {0.5f, 45}, {1, 90}, {3, 90}};
  for (const Case& c : cases) {
    EXPECT_TRUE(platform::ApproximatelyEqual(platform::RotationBlend(a, b, c.t),
                                             platform::AxisAngleRotation(kUp, c.degrees)))
        << "t = " << c.t;
  }
}

TEST(MathUtil, RotationBlendTakesTheShorterWayAndStaysUnit) {
  // 10 and 350 degrees are 20 apart through 0; the long way round passes 180.
  const Quaternion a = platform::AxisAngleRotation(kUp, 10);
  const Quaternion b = platform::AxisAngleRotation(kUp, 350);
  // Makes sure the pair really needs the sign flip: the half angles are 5 and 175 degrees, so the
  // dot product is cos 170, about -0.98. Blended without a flip, the w parts cancel and the
  // midpoint is a half turn instead of none.
  ASSERT_LT(glm::dot(a, b), 0.0f);
  const Quaternion mid = platform::RotationBlend(a, b, 0.5f);
  EXPECT_TRUE(platform::ApproximatelyEqual(mid, platform::IdentityRotation())) << Show(mid * kForward);
  EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);

  // The same rotation given as -q is no turn at all.
  const Quaternion q = platform::EulerRotation({20, 40, 60});
  // Without the flip the equal mix of q and -q is the zero quaternion, which has no direction to
  // normalise.
  EXPECT_TRUE(platform::ApproximatelyEqual(platform::RotationBlend(q, -q, 0.5f), q));
}

TEST(MathUtil, RotationBlendIsNormalisedLinearNotSpherical) {
  // A quarter of the way from no turn to 90 degrees: 2 atan(sin 45 / (3 + cos 45)) = 21.598 degrees,
  // where a spherical blend would give 22.5.
  const Quaternion quarter = platform::RotationBlend(platform::IdentityRotation(), platform::AxisAngleRotation(kUp, 90), 0.25f);
  // The default tolerance already tells rotations 0.1 degrees apart, as the ApproximatelyEqual
  // test shows, so the 0.9 degrees between the two kinds of blend cannot slip through.
  EXPECT_TRUE(platform::ApproximatelyEqual(quarter, platform::AxisAngleRotation(kUp, 21.5982f)));
}

struct LookCase {
  const char* name;
  Vector3 forward, up;
  Axes expected;
};

class LookRotationCases : public ::testing::TestWithParam<LookCase> {};

// One over the square root of two: each part of (1, 1, 0) once normalised.
constexpr float kHalf = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    MathUtil, LookRotationCases,
    ::testing::Values(
        LookCase{"AlongForward", kForward, kUp, {kForward, kUp, kRight}},
        LookCase{"LengthDoesNotMatter", {0, 0, 5}, kUp, {kForward, kUp, kRight}},
        LookCase{"Right", kRight, kUp, {kRight, kUp, -kForward}},
        LookCase{"Back", -kForward, kUp, {-kForward, kUp, -kRight}},
        LookCase{"UpTiltsBackWhenLookingUpward", {1, 1, 0}, kUp, {{kHalf, kHalf, 0}, {-kHalf, kHalf, 0}, -kForward}},
        LookCase{"UpIsOnlyAHint", kForward, {0, 1, -1}, {kForward, kUp, kRight}},
        LookCase{"OtherUp", kForward, kRight, {kForward, kRight, -kUp}},
        LookCase{"ZeroForward", {0, 0, 0}, kUp, {kForward, kUp, kRight}},
        LookCase{"NotANumberForward", {std::numeric_limits<float>::quiet_NaN(), 0, 1}, kUp, {kForward, kUp, kRight}},
        LookCase{"InfiniteForward", {std::numeric_limits<float>::infinity(), 0, 0}, kUp, {kForward, kUp, kRight}},
        // Along up: the smallest turn from (0, 0, 1), a pure pitch keeping right at world x.
        LookCase{"StraightUp", {0, 2, 0}, kUp, {kUp, -kForward, kRight}},
        LookCase{"StraightDown", -kUp, kUp, {-kUp, kForward, kRight}},
        LookCase{"ZeroUp", kRight, {0, 0, 0}, {kRight, kUp, -kForward}},
        LookCase{"BackAlongOtherUp", -kForward, kForward, {-kForward, kUp, -kRight}}),
    [](const auto& param) { return std::string(param.param.name); });

// Right is up x forward and the final up is forward x right. For forward (1, 1, 0) that gives
// right (0, 0, -1) and up (-kHalf, kHalf, 0). A zero, NaN or infinite forward has no direction and
// must give no turn at all, still as a finite unit quaternion.
TEST_P(LookRotationCases, GivesTheExpectedAxes) {
  const LookCase& c = GetParam();
  const Quaternion q = platform::LookRotation(c.forward, c.up);
  ASSERT_TRUE(IsFinite(q));
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  EXPECT_TRUE(Near(q * kForward, c.expected.forward)) << "forward";
  EXPECT_TRUE(Near(q * kUp, c.expected.up)) << "up";
  EXPECT_TRUE(Near(q * kRight, c.expected.right)) << "right";
}

TEST(MathUtil, LookRotationIsAUnitRotationWithItsUpNearestTheHint) {
  // Two of these lie close to the vertical: (1e-4, 1, 0) is about 1e-4 radians off kUp. That is
  // above the 1e-5 limit used below, so the hint must still decide the roll there.
  const std::vector<Vector3> directions = {{0.3f, -0.2f, 0.9f}, {-4, 1, 2}, {0, -1, 1e-3f}, {1e-4f, 1, 0},
                                           {2, 0, -2},          {-1, -1, -1}, {0.5f, 3, 0.1f}};
  const std::vector<Vector3> ups = {kUp, {0.2f, 1, 0.3f}, kRight, {0, 0, -3}};
  for (const Vector3& forward : directions) {
    for (const Vector3& up : ups) {
      const Quaternion q = platform::LookRotation(forward, up);
      const Vector3 u = q * kUp, r = q * kRight;
      const std::string where = Show(forward) + " up " + Show(up);
      ASSERT_TRUE(IsFinite(q)) << where;
      EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << where;
      EXPECT_TRUE(Near(q * kForward, glm::normalize(forward))) << where;
      // Nearest the hint: the right axis has no part along it and the up axis leans toward it.
      if (glm::length(glm::cross(up, forward)) > 1e-5f * glm::length(up) * glm::length(forward)) {
        EXPECT_NEAR(glm::dot(r, up), 0.0f, 1e-4f) << where;
        // Only the sign can be asked for: when forward is almost along the hint, this product is
        // close to zero even for a correct result.
        EXPECT_GT(glm::dot(u, up), 0.0f) << where;
      }
    }
  }
}

TEST(MathUtil, ProjectOnPlaneRemovesThePartAlongTheNormal) {
  struct Case {
    Vector3 v, normal, expected;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3}, kUp, {1, 0, 3}},
      {{1, 2, 3}, {0, -4, 0}, {1, 0, 3}},
      {{1, 0, 0}, {1, 1, 0}, {0.5f, -0.5f, 0}},
      {{0, 5, 0}, kUp, {0, 0, 0}},
      {{1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
  };
  // The normal's length must cancel out: (1, 0, 0) on (1, 1, 0) loses 1/2 * (1, 1, 0), leaving
  // (0.5, -0.5, 0), and (0, -4, 0) acts like kUp. A zero normal defines no plane and returns the
  // vector unchanged.
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(platform::ProjectOnPlane(c.v, c.normal), c.expected)) << Show(c.v) << " on " << Show(c.normal);
  }
  // On the horizontal plane only y changes, and exactly.
  const Vector3 d(0.1f, -7.3f, 1e-3f);
  EXPECT_EQ(platform::ProjectOnPlane(d, kUp), Vector3(d.x, 0.0f, d.z));
}

TEST(MathUtil, ScalarLerpClampsUnlessUnclamped) {
  struct Case {
    float a, b, t, clamped, unclamped;
  };
  const std::vector<Case> cases = {
      {0, 10, 0.25f, 2.5f, 2.5f}, {0, 10, -1, 0, -10}, {0, 10, 2, 10, 20}, {4, -4, 0.75f, -2, -2}, {3, 3, 0.3f, 3, 3},
  };
  for (const Case& c : cases) {
    // EXPECT_FLOAT_EQ accepts a few rounding steps of difference, so it cannot prove that the ends
    // are exact; the EXPECT_EQ checks after the loop do that.
    EXPECT_FLOAT_EQ(platform::Lerp(c.a, c.b, c.t), c.clamped) << c.a << ".." << c.b << " at " << c.t;
    EXPECT_FLOAT_EQ(platform::LerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.a << ".." << c.b << " at " << c.t;
  }
  // The ends come out exactly, not a rounding step away.
  // (0.1 + (-2 - 0.1) is one of those that a + (b - a) t gets wrong in float.)
  EXPECT_EQ(platform::Lerp(0.1f, -2.0f, 1.0f), -2.0f);
  EXPECT_EQ(platform::Lerp(0.1f, -2.0f, 0.0f), 0.1f);
}

TEST(MathUtil, VectorLerpClampsUnlessUnclamped) {
  const Vector3 a(0, 2, -4), b(10, 4, 4);
  EXPECT_TRUE(Near(platform::Lerp(a, b, 0.5f), {5, 3, 0}));
  EXPECT_TRUE(Near(platform::Lerp(a, b, -1), a));
  EXPECT_TRUE(Near(platform::Lerp(a, b, 5), b));
  // A fraction of 2 goes one whole span past b: (10, 4, 4) + (10, 2, 8) = (20, 6, 12).
  EXPECT_TRUE(Near(platform::LerpUnclamped(a, b, 2), {20, 6, 12}));
  EXPECT_TRUE(Near(platform::LerpUnclamped(a, b, -0.5f), {-5, 1, -8}));
}

TEST(MathUtil, Clamp01AndMoveTowards) {
  EXPECT_EQ(platform::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(platform::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(platform::Clamp01(7.0f), 1.0f);

  struct Case {
    float current, target, maxDelta, expected;
  };
  const std::vector<Case> cases = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 1, 1, 1}, {-2, -8, 2.5f, -4.5f}, {0, 10, -2, -2},
  };
  // A step larger than the gap stops at the target: 0 toward 10 by 20 gives 10. The sign of the
  // gap sets the direction, and a negative step moves away from the target, so 0 toward 10 by -2
  // gives -2.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(platform::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " toward " << c.target << " by " << c.maxDelta;
  }
}

TEST(MathUtil, ApproximatelyEqualComparesRotationsNotSigns) {
  const Quaternion q = platform::EulerRotation({30, 60, 90});
  EXPECT_TRUE(platform::ApproximatelyEqual(q, q));
  EXPECT_TRUE(platform::ApproximatelyEqual(q, -q));
  // A turn of 0.1 degrees lies between the two tolerances: the default rejects it and 1e-3 accepts
  // it. Repeating the checks with -q shows that ignoring the sign neither hides a real difference
  // nor adds one.
  const Quaternion nudged = q * platform::AxisAngleRotation(kUp, 0.1f);
  EXPECT_FALSE(platform::ApproximatelyEqual(q, nudged));
  EXPECT_FALSE(platform::ApproximatelyEqual(-q, nudged));
  EXPECT_TRUE(platform::ApproximatelyEqual(-q, nudged, 1e-3f));
  EXPECT_FALSE(platform::ApproximatelyEqual(q, platform::EulerRotation({30, 60, 91})));
}

}  // namespace
