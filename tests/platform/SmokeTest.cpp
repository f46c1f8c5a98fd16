#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, EngineSteps) { platform::Engine e; e.BuildScene([](platform::Engine&){}); e.Step(0.1f); EXPECT_EQ(e.FrameCount(), 1); }
