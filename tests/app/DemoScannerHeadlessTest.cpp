#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/BuildList.h"
#include "support/SettingsScope.h"

namespace {

struct Execution {
  long long frame;
  std::string camera;
  std::string pass;
};

// The demo played headless by its own timeline, which switches the scanner on at frame 405 and
// off at 420 (the screen goes once the multitool has moved back, well within a second): the
// scanner's camera runs its tint and chosen-objects passes in between, with no window.
TEST(DemoScannerHeadless, RunsTheScannerCamerasPassesEveryFrameWhileTheScannerIsOn) {
  SettingsScope settings;
  settings.Settings().projectFolder = GAME_SOURCE_DIR;
  settings.Settings().language = "en";
  platform::Engine engine;
  std::vector<Execution> executions;
  const platform::Trace::Listen listening([&](const platform::TraceFact& fact) {
    if (fact.what != "render pass executed") return;
    const auto* camera = static_cast<const platform::Component*>(fact.subject);
    executions.push_back({engine.FrameCount(), camera->Owner().Name(), std::string(fact.detail)});
  });
  platform::BuildList::Register(engine);
  engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
  const std::string timeline = std::string(GAME_SOURCE_DIR) + "/Assets/Input/Demo.json";
  engine.System<platform::Input>().SetSource(platform::InputTimeline::Load(timeline));
  while (engine.FrameCount() < 600) engine.Step(1.0f / 60.0f);

  ASSERT_EQ(engine.System<platform::RenderSystem>().Backend(), nullptr);
  ASSERT_FALSE(executions.empty());
  EXPECT_EQ(executions.front().frame, 405);
  EXPECT_GE(executions.back().frame, 420);
  EXPECT_LT(executions.back().frame, 480);
  std::set<std::string> cameras;
  for (std::size_t i = 0; i < executions.size(); ++i) {
    cameras.insert(executions[i].camera);
    EXPECT_EQ(executions[i].pass, i % 2 == 0 ? "RedTintRenderPass" : "RenderObjectsPass") << "at " << i;
    EXPECT_EQ(executions[i].frame, 405 + static_cast<long long>(i / 2)) << "once per frame, at " << i;
  }
  EXPECT_EQ(cameras, std::set<std::string>{"Scanner Screen"});
  engine.UnloadScene();
}

}  // namespace
