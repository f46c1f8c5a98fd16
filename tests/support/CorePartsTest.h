#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/HookPasses.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneLifecycle.h"

// The scene lifecycle, the hook passes and the routine scheduler wired together on their own, with
// no frame around them: each test drives the parts by hand. The engine runs no scene of its own; it
// is the objects' engine and the current one, whose frame count (0) the waits read.
class CorePartsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }
  void TearDown() override { scene.TearDown(); }

  platform::Engine engine;
  platform::HookPasses passes;
  platform::RoutineScheduler routines;
  platform::SceneLifecycle scene{engine, passes, routines};
};
