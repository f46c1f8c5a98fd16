/*
 * Steps a group of blades through fixed 1/8 s frames and compares their local angles with values
 * worked out from the swing curves. BuildGroup makes the scene and fills the pointers the tests
 * read, Frames moves time on, and ExpectAngles checks A, B and C together. The tests follow the
 * idle stagger and its loop, then what ReleaseAnimation and ChargeAnimation do to swings under
 * way. The expected angles hang on exact frame counts, so changing a time setting or kFrame shifts
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Character/MultiToolShatters.h"
#include "Multitool/Shatter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/BladeAngle.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

namespace {

// A blade group "Tool" with the blades A, B (on a child of A) and C, each authored without
// rotation, and an inactive blade "Off". Frames of 1/8 s; the idle angle is 30, each half swing
// takes 4 frames, the pause after it 2, the stagger 2 frames, the quiet time 8.
// An out-quad half swing from rest (90) to 30 stands at 63.75 after one frame, 45 after two,
// 33.75 after three and 30 after four.
class MultiToolShattersTest : public EngineTest {
 protected:
  static constexpr float kFrame = 0.125f;

  struct Settings {
    float idleWaitTime;
    float idleEnableTimeout;
  };

  // The times are whole multiples of kFrame, so every phase ends on a frame: 0.5 s is 4 frames,
  // 0.25 s is 2, and the default quiet time of 1 s is 8. Must run before the blade pointers are
  // used.
  void BuildGroup(Settings settings = {0.25f, 1.0f}) {
    Build([&](platform::Engine& e) {
      platform::SceneObject& tool = e.CreateObject("Tool");
      group = &tool.AddComponent<MultiToolShatters>();
      SetField(*group, "_idleAngle", 30.0f);
      SetField(*group, "_idleAnimTime", 0.5f);
      SetField(*group, "_idleWaitTime", settings.idleWaitTime);
      SetField(*group, "_shatterIdleEnableDelay", 0.25f);
      SetField(*group, "_idleEnableTimeout", settings.idleEnableTimeout);
      SetField(*group, "_chargeAnimTime", 0.5f);
      SetField(*group, "_releaseAnimTime", 0.25f);
      a = &Blade(e, "A", &tool.GetTransform());
      b = &Blade(e, "B", &a->Owner().GetTransform());
      off = &Blade(e, "Off", &tool.GetTransform());
      // Switched off while the scene is still being built, so it is already inactive when the
      // first frame runs. It sits between B and C, yet C starts in frame 5 (1 + 2 * 2), so it
      // takes no turn in the stagger.
      off->Owner().SetActive(false);
      c = &Blade(e, "C", &tool.GetTransform());
    });
  }

  static Shatter& Blade(platform::Engine& e, const char* name, platform::Transform* parent) {
    return e.CreateObject(name, parent).AddComponent<Shatter>();
  }

  // Hides the two-argument base version, which is why the call inside has to be qualified.
  void Frames(int count) { EngineTest::Frames(count, kFrame); }

  // Reads the local rotation, so A's swing does not add to the angle of its child B.
  static float Angle(const Shatter& blade) { return BladeAngle(blade.OwnTransform().LocalRotation()); }
  std::vector<float> Angles() const { return {Angle(*a), Angle(*b), Angle(*c)}; }

  void ExpectAngles(const std::vector<float>& expected, const std::string& when) {
    SCOPED_TRACE(when);
    const std::vector<float> actual = Angles();
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "blade " << i;
  }

  MultiToolShatters* group = nullptr;
  Shatter* a = nullptr;
  Shatter* b = nullptr;
  Shatter* c = nullptr;
  Shatter* off = nullptr;
};

// By frame 6 A has swung four frames out and one back. Out-quad covers 1 - 0.75 * 0.75 = 0.4375 of
// the way in a quarter of the time, hence 30 + 60 * 0.4375 = 56.25.
TEST_F(MultiToolShattersTest, BladesFoldAtTheFirstFrameAndStartSwingingOneAfterAnotherFromThatFrame) {
  BuildGroup();
  ExpectAngles({0.0f, 0.0f, 0.0f}, "authored, before the first frame");
  Frames(1);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "frame 1: folded, A's swing begun");
  Frames(1);
  ExpectAngles({63.75f, 90.0f, 90.0f}, "frame 2");
  Frames(1);
  ExpectAngles({45.0f, 90.0f, 90.0f}, "frame 3: B begins");
  Frames(1);
  ExpectAngles({33.75f, 63.75f, 90.0f}, "frame 4");
  Frames(2);
  ExpectAngles({56.25f, 33.75f, 63.75f}, "frame 6: A on its way back, C started in frame 5");
}

TEST_F(MultiToolShattersTest, ABladeInactiveAtTheFirstFrameIsNeverDriven) {
  BuildGroup();
  Frames(2);
  off->Owner().SetActive(true);
  Frames(12);
  EXPECT_NEAR(Angle(*off), 0.0f, 1e-4f);
}

struct LoopCase {
  const char* name;
  float idleWaitTime;
  int frames;  // after the first
  float angleOfA;
};

// A loop is two half swings and the pause; every loop starts again from rest.
TEST_F(MultiToolShattersTest, EachBladeSwingsEndlesslyWithThePauseBetweenSwings) {
  // With the pause a loop lasts 4 + 4 + 2 = 10 frames, so 11 and 41 both stand one frame into a
  // swing. Without it a loop lasts 8, and frame 9 does.
  const LoopCase cases[] = {
      {"at the idle pose after the first half", 0.25f, 4, 30.0f},
      {"back at rest after the second half", 0.25f, 8, 90.0f},
      {"still at rest during the pause", 0.25f, 9, 90.0f},
      {"the second loop begins after the pause", 0.25f, 11, 63.75f},
      {"the fifth loop as the first", 0.25f, 41, 63.75f},
      {"no pause: the next swing follows at once", 0.0f, 9, 63.75f},
  };
  for (const LoopCase& row : cases) {
    SCOPED_TRACE(row.name);
    BuildGroup({row.idleWaitTime, 1.0f});
    Frames(1 + row.frames);
    EXPECT_NEAR(Angle(*a), row.angleOfA, 1e-3f);
    engine.UnloadScene();
  }
}

// The release comes in frame 3, so the 8 quiet frames end in frame 11, where A begins at 90 and
// first shows movement in frame 12.
TEST_F(MultiToolShattersTest, AReleaseMidStaggerAndMidSwingPutsBladesAtRestAndRestartsTheStaggerAfterTheQuietTime) {
  BuildGroup();
  Frames(3);
  group->ReleaseAnimation();
  ExpectAngles({90.0f, 90.0f, 90.0f}, "A jumps to rest inside the call");
  Frames(6);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "frame 9: quiet, B and C never got their swing");
  Frames(2);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "frame 11: the quiet time is up, A begins");
  Frames(1);
  ExpectAngles({63.75f, 90.0f, 90.0f}, "frame 12");
  Frames(2);
  ExpectAngles({33.75f, 63.75f, 90.0f}, "frame 14: B follows the stagger again");
}

TEST_F(MultiToolShattersTest, WithNoQuietTimeTheIdleStartComesInTheNextFrame) {
  BuildGroup({0.25f, 0.0f});
  Frames(3);
  group->ReleaseAnimation();
  Frames(1);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "frame 4: A begins");
  Frames(1);
  ExpectAngles({63.75f, 90.0f, 90.0f}, "frame 5");
}

// Linear: a quarter of the way from rest to the authored pose after one of four frames.
TEST_F(MultiToolShattersTest, AChargeTurnsLinearlyToTheAuthoredPoseAndHoldsItUntilTheReleaseStartsTheQuietTime) {
  BuildGroup();
  Frames(4);
  group->ChargeAnimation();
  ExpectAngles({90.0f, 90.0f, 90.0f}, "swings jump to rest inside the call");
  Frames(1);
  ExpectAngles({67.5f, 67.5f, 67.5f}, "a quarter of the charge turn");
  Frames(3);
  ExpectAngles({0.0f, 0.0f, 0.0f}, "charged");
  Frames(30);
  ExpectAngles({0.0f, 0.0f, 0.0f}, "held: no idle start while charged");
  group->ReleaseAnimation();
  // Half of the release time covers 0.75 of the out-quad turn: 90 * 0.75 = 67.5. The quiet time
  // runs alongside this turn, so A begins 8 frames after the release and has moved by the ninth.
  Frames(1);
  ExpectAngles({67.5f, 67.5f, 67.5f}, "half of the out-quad release turn");
  Frames(1);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "at rest");
  Frames(6);
  ExpectAngles({90.0f, 90.0f, 90.0f}, "the quiet time counts from the release");
  Frames(1);
  ExpectAngles({63.75f, 90.0f, 90.0f}, "the idle start came after the quiet time");
}

}  // namespace
