/*
 * Steps an empty scene three times and checks the engine's frame count.
 */
#include "support/EngineTest.h"

using SmokeTest = EngineTest;

TEST_F(SmokeTest, EmptySceneStepsFrames) {
  Build([](platform::Engine&) {});
  Frames(3);
  EXPECT_EQ(engine.FrameCount(), 3);
}
