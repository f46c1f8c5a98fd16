/*
 * Runs a level with two cameras and no window, and checks that render passes queued for one camera
 * are executed in order and leave their commands in that camera's view alone. SetUp aims a tint
 * component and a chosen-objects component at the scanner camera. After some frames the tests
 * compare two records: the trace facts gathered by a listener, which add up over all frames, and
 * the render system's frame, which holds only the latest one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rendering/EnqueueRedTintPass.h"
#include "Rendering/EnqueueRenderObjectsPass.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Camera;
using platform::RenderCommand;

namespace {

// Holds its own copies of the texts, so a fact can be kept after the listener returns. The subject
// is compared by address, so equal facts must concern the very same camera.
struct PostedFact {
  std::string what;
  const platform::Object* subject;
  std::string detail;
  bool operator==(const PostedFact&) const = default;
};

// The scanner of the demo, built in code and run with no window: its camera draws into a texture
// and gets a red tint and a chosen-objects pass, both queued from the before-camera notification.
class CameraPassesHeadless : public EngineTest {
 protected:
  platform::Material tint{"Red Tint", platform::Color(1.0f, 0.2f, 0.2f, 1.0f)};
  platform::Material highlight{"Highlight", platform::Color(0.0f, 1.0f, 0.0f, 1.0f)};
  platform::RenderTexture scannerView{"Scanner View", 128, 64};
  Camera* main = nullptr;
  Camera* scanner = nullptr;
  EnqueueRedTintPass* redTint = nullptr;
  EnqueueRenderObjectsPass* chosenObjects = nullptr;
  std::vector<PostedFact> executions;
  // Declared after executions, and so destroyed before the vector its callback writes to.
  platform::Trace::Listen listening{[this](const platform::TraceFact& fact) {
    if (fact.what != "render pass executed") return;
    executions.push_back({std::string(fact.what), fact.subject, std::string(fact.detail)});
  }};

  void SetUp() override {
    EngineTest::SetUp();
    Build([&](platform::Engine& e) {
      main = &e.CreateObject("Main Camera").AddComponent<Camera>();
      main->SetMain(true);
      scanner = &e.CreateObject("Scanner Camera").AddComponent<Camera>();
      scanner->SetTargetTexture(&scannerView);
      redTint = &e.CreateObject("Tint").AddComponent<EnqueueRedTintPass>();
      // The fields are set while the level is being built, because the tint takes its material
      // when it is enabled; a later change would wait for the next enable.
      SetField(*redTint, "_redTintMaterial", &tint);
      SetField(*redTint, "_targetCamera", scanner);
      chosenObjects = &e.CreateObject("Interactive Through Walls").AddComponent<EnqueueRenderObjectsPass>();
      platform::RenderObjectsSettings settings;
      // The tint runs after the opaque objects, so this later timing puts the chosen objects
      // second in the expected order.
      settings.timing = platform::RenderPassTiming::AfterTransparents;
      settings.overrideMaterial = platform::Ref<platform::Material>(&highlight);
      SetField(*chosenObjects, "_settings", settings);
      SetField(*chosenObjects, "_targetCamera", scanner);
    });
  }

  const platform::RenderFrame& Frame() { return engine.System<platform::RenderSystem>().Frame(); }

  // The kinds of the commands that the camera's view of the latest frame holds, in order.
  std::vector<RenderCommand::Kind> CommandsOf(const Camera& camera) {
    std::vector<RenderCommand::Kind> kinds;
    for (const platform::ViewDraw& view : Frame().Views()) {
      if (view.camera != camera.Id()) continue;
      // All views of a frame share one command list, and each owns a run of it: with firstCommand
      // 2 and commandCount 3 it is entries 2, 3 and 4.
      for (std::size_t i = 0; i < view.commandCount; ++i) {
        kinds.push_back(Frame().Commands()[view.firstCommand + i].kind);
      }
    }
    return kinds;
  }

  PostedFact Executed(const char* kind) const { return {"render pass executed", scanner, kind}; }
};

TEST_F(CameraPassesHeadless, TheQueuedPassesAreConfiguredAndExecutedInQueueOrderForTheirCameraOnly) {
  // Each pass executes once per frame, so two frames give the pair twice below, while the commands
  // are those of the second frame only.
  Frames(2);
  ASSERT_EQ(engine.System<platform::RenderSystem>().Backend(), nullptr) << "no window";
  EXPECT_EQ(executions, (std::vector<PostedFact>{Executed("RedTintRenderPass"), Executed("RenderObjectsPass"),
                                                 Executed("RedTintRenderPass"), Executed("RenderObjectsPass")}));

  const auto copy = RenderCommand::Kind::FullScreenCopy;
  EXPECT_EQ(CommandsOf(*scanner), (std::vector<RenderCommand::Kind>{copy, copy, RenderCommand::Kind::DrawObjects}))
      << "the tint's two copies, then the chosen objects";
  EXPECT_TRUE(CommandsOf(*main).empty());

  platform::TemporaryTextures& textures = engine.System<platform::RenderPipeline>().Textures();
  // Still one texture after two frames: the tint keeps its texture instead of making another each
  // frame.
  ASSERT_EQ(textures.Count(), 1u) << "the tint configured its texture";
  // The main camera has no commands, so entry 0 of the frame is the tint's first copy, and its
  // destination is the temporary texture. The size checked below is that of the scanner's view,
  // 128 by 64.
  const auto* texture = textures.Find(platform::TextureHandle{Frame().Commands()[0].destination.texture});
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->descriptor.width, 128);
  EXPECT_EQ(texture->descriptor.height, 64);
}

TEST_F(CameraPassesHeadless, ADisabledComponentsPassIsNoLongerExecuted) {
  // One frame with the tint on gives it a texture, so that the count of 0 at the end proves a
  // release.
  Frames(1);
  redTint->SetEnabled(false);
  // Drops the facts of the first frame, leaving only what runs after the disable.
  executions.clear();
  Frames(1);
  EXPECT_EQ(executions, (std::vector<PostedFact>{Executed("RenderObjectsPass")}));
  EXPECT_EQ(CommandsOf(*scanner), (std::vector<RenderCommand::Kind>{RenderCommand::Kind::DrawObjects}));
  EXPECT_EQ(engine.System<platform::RenderPipeline>().Textures().Count(), 0u) << "the tint's texture is released";
}

}  // namespace
