/*
 * Feeds a frame counter frames of chosen length and reads back the text it draws. The counter
 * gathers frames and real time until a second is reached, shows the number of frames, and starts
 * again from zero. Each test therefore depends on the exact order and length of its frames. The
 * engine is built without running a frame, so a test can look at the state before the counter's
 * first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameCounter.h"
#include "platform/device/Device.h"
#include "platform/ui/ImmediateInterface.h"
#include "support/EngineTest.h"
#include "support/SettingsScope.h"

namespace {

class FrameCounterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([](platform::Engine& e) { e.CreateObject("Frame Counter").AddComponent<FrameCounter>(); });
  }

  // The number the latest interface pass showed.
  std::string Shown() {
    // "nothing" keeps a counter that drew no field apart from one that drew "0".
    const auto fields = engine.System<platform::ImmediateInterface>().DrawnTextFields();
    return fields.empty() ? "nothing" : fields.back().text;
  }

  SettingsScope settings;
};

TEST_F(FrameCounterTest, LiftsTheFrameRateCapAtItsFirstFrame) {
  EXPECT_LE(platform::Device::TargetFrameRate(), 0);
  Frames(1, 1.0f / 60.0f);
  EXPECT_EQ(platform::Device::TargetFrameRate(), 5000);
}

TEST_F(FrameCounterTest, ShowsZeroThenTheFramesOfTheFirstWholeSecond) {
  // 59 frames make about 0.983 s, so the window is still open and the start value shows. Two more
  // pass the second; whether it closes on frame 60 or 61 depends on rounding.
  Frames(59, 1.0f / 60.0f);
  EXPECT_EQ(Shown(), "0");
  Frames(2, 1.0f / 60.0f);
  EXPECT_TRUE(Shown() == "60" || Shown() == "61") << Shown();
}

TEST_F(FrameCounterTest, CountsOnRealTimeWhileTheGameIsPaused) {
  // Scaled time now stands still, so a counter that used it would never close a window and would
  // keep showing "0".
  engine.SetTimeScale(0.0f);
  Frames(61, 1.0f / 60.0f);
  EXPECT_TRUE(Shown() == "60" || Shown() == "61") << Shown();
}

TEST_F(FrameCounterTest, DropsTheTimePastTheSecondWhenAWindowCloses) {
  // The frame times in this test are sums of powers of two, so they add up without rounding and a
  // window closes on a known frame. After three frames 0.9375 s have passed, after four 1.25 s.
  Frames(4, 0.3125f);  // 1.25 s: the window closes on its fourth frame
  EXPECT_EQ(Shown(), "4");
  Frames(3, 0.25f);  // 0.75 s: carrying the 0.25 s over would have closed it here
  EXPECT_EQ(Shown(), "4");
  Frames(1, 0.25f);  // closes that window
  // Eight times 0.125 s is exactly 1 s, which is enough to close the window and show 8.
  Frames(8, 0.125f);
  EXPECT_EQ(Shown(), "8");
}

// The engine caps a stall's time for the game, but the counter counts the frame as it was.
TEST_F(FrameCounterTest, AFrameLongerThanASecondClosesAWindowOfItsOwn) {
  Frames(1, 1.5f);
  EXPECT_EQ(Shown(), "1");
  // These make 0.75 s, so the window is open when the 2 s frame arrives and counts as its fourth.
  Frames(3, 0.25f);
  Frames(1, 2.0f);
  EXPECT_EQ(Shown(), "4") << "three short frames and the stall that closed their window";
}

TEST_F(FrameCounterTest, DrawsABoldTextFieldOf36PointsInWhiteAt20By250) {
  // Red is set beforehand so that white in the drawn field can only come from the counter setting
  // it.
  engine.System<platform::ImmediateInterface>().SetContentColor(platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Frames(1, 1.0f / 60.0f);
  const auto fields = engine.System<platform::ImmediateInterface>().DrawnTextFields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].rect.x, 20.0f);
  EXPECT_EQ(fields[0].rect.y, 250.0f);
  EXPECT_EQ(fields[0].rect.width, 200.0f);
  EXPECT_EQ(fields[0].rect.height, 50.0f);
  EXPECT_EQ(fields[0].style.fontSize, 36);
  EXPECT_TRUE(fields[0].style.bold);
  EXPECT_EQ(fields[0].contentColor, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(engine.System<platform::ImmediateInterface>().ContentColor(), platform::Color(1.0f, 1.0f, 1.0f, 1.0f))
      << "the colour stays set for what is drawn after it";
}

}  // namespace
