// Built once per layer and linked against that layer alone, whole: the program fails to link when
// the layer, or a static object in it, uses a higher layer.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

TEST(LayerAlone, RunsAFrameOfAScene) {
  platform::Engine engine;
  engine.BuildScene([](platform::Engine& built) { built.CreateObject("Probe"); });
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(engine.FrameCount(), 2);
  ASSERT_EQ(engine.Roots().size(), 1u);
  EXPECT_EQ(engine.Roots().front()->Name(), "Probe");
}
