/*
 * Checks how the frame clock chooses its shortest frame and that it keeps to it by sleeping. The
 * first group only asks for the computed length; the last test runs real frames and compares wall
 * time with the processor time the thread used.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>

#include "platform/device/Device.h"
#include "platform/window/MeasuredFrameClock.h"
#include "support/SettingsScope.h"

using platform::MeasuredFrameClock;

namespace {

// No window is open here, so a clock in step with the display takes it for a 60 Hz one.
struct PaceCase {
  const char* name;
  bool inStepWithDisplay;
  int targetFrameRate;
  double shortestFrame;  // seconds
};

class FramePace : public ::testing::TestWithParam<PaceCase> {
 protected:
  SettingsScope settings;
};

// The longer time wins, that is, the lower rate: a target of 30 gives 1/30 s over the display's
// 1/60, while 5000 would give 0.0002 s and so leaves 1/60 standing. Targets of 0 and -1 both mean
// no target.
TEST_P(FramePace, TheShortestFrameIsTheLongerOfTheTargetsAndTheDisplays) {
  const PaceCase& c = GetParam();
  platform::Device::SetTargetFrameRate(c.targetFrameRate);
  MeasuredFrameClock clock(c.inStepWithDisplay);
  EXPECT_NEAR(clock.ShortestFrame(), c.shortestFrame, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Targets, FramePace,
                         ::testing::Values(PaceCase{"NoTargetNoDisplay", false, -1, 0.0},
                                           PaceCase{"NoTargetInStepWithTheDisplay", true, 0, 1.0 / 60.0},
                                           PaceCase{"TargetBelowTheDisplaysRate", true, 30, 1.0 / 30.0},
                                           PaceCase{"TheFrameCountersTargetKeepsTheDisplaysPace", true, 5000, 1.0 / 60.0},
                                           PaceCase{"TargetWithoutDisplay", false, 5000, 1.0 / 5000.0}),
                         [](const auto& row) { return std::string(row.param.name); });

// This clock advances only while the calling thread runs, so time spent asleep does not show in
// it.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST(MeasuredFrameClock, WaitsForEachFrameWithoutSpinningAndReportsTheTimeItLasted) {
  SettingsScope settings;
  platform::Device::SetTargetFrameRate(25);
  MeasuredFrameClock clock(false);
  EXPECT_FLOAT_EQ(clock.NextFrameTime(), 1.0f / 60.0f) << "the first frame, before any was measured";
  // Both readings start after the first call, which returns a fixed value rather than a measured
  // one.
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  constexpr int kFrames = 6;
  for (int i = 0; i < kFrames; ++i) EXPECT_GE(clock.NextFrameTime(), 0.04f) << "frame " << i;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = ThreadCpuSeconds() - cpuStart;
  // Six frames of 0.04 s make 0.24 s. The first of them began just before wallStart was read,
  // which the millisecond of slack allows for.
  EXPECT_GE(wall, kFrames * 0.04 - 0.001);
  EXPECT_LT(cpu, 0.3 * wall) << "the wait sleeps; it does not spin the core through the frame";
}

}  // namespace
