/*
 * Runs cameras through the render pipeline and checks two records of the result: a journal of the
 * hooks called and a recorder of the commands that reach the backend. The listener hears of a
 * camera before it is drawn and may queue its pass then; the pass is configured with the target
 * size, then executed, and its one copy ends up among that camera's commands. Two further tests
 * use TemporaryTextures and CommandBufferPool on their own, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/CommandBufferPool.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderingData.h"
#include "platform/render/TemporaryTextures.h"
#include "support/FrameRecorder.h"

using platform::Camera;
using platform::RenderCommand;
using platform::RenderPassTiming;
using platform::RenderTarget;
using platform::TextureDescriptor;
using platform::TextureHandle;
using platform::TextureSampling;

namespace {

// Shared by the pass, the listener and the tests, so SetUp empties it; entries of an earlier test
// would otherwise come first in the comparison.
Journal journal;

// Writes down each hook with what it was given and records one copy when executed.
class JournalPass final : public platform::RenderPass {
 public:
  explicit JournalPass(std::string name) : name_(std::move(name)) {}
  void Configure(const TextureDescriptor& target) override {
    journal.Add(name_ + " configure " + std::to_string(target.width) + "x" + std::to_string(target.height));
  }
  void Execute(platform::RenderContext& context, const platform::RenderingData& data) override {
    journal.Add(name_ + " execute for " + data.camera->Owner().Name());
    platform::CommandBuffer buffer;
    // Copies the camera color onto itself without a material: the picture does not matter, the
    // tests look at the command.
    buffer.FullScreenCopy(RenderTarget::CameraColor(), RenderTarget::CameraColor(), nullptr, 0);
    context.ExecuteCommandBuffer(buffer);
  }

 private:
  std::string name_;
};

// Notes every before-camera notification; queues its pass on the cameras named "Main" while armed.
class NotificationJournal final : public platform::Script {
 public:
  JournalPass pass{"pass"};
  // Goes down by one with each pass queued; at 0 the listener still notes cameras but queues
  // nothing.
  int framesToQueue = 0;

 protected:
  void OnEnabled() override {
    Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Subscribe(
        this, &NotificationJournal::Notified);
  }
  void OnDisabled() override {
    Owner().EngineRef().System<platform::RenderPipeline>().BeginCameraRendering.Unsubscribe(
        this, &NotificationJournal::Notified);
  }

 private:
  void Notified(platform::RenderContext&, Camera& camera) {
    journal.Add("before " + camera.Owner().Name());
    // The pass is queued during the notification, in time for the same camera's drawing. Scanner
    // is announced too but does not use up the count.
    if (camera.Owner().Name() == "Main" && framesToQueue > 0) {
      camera.PipelineRenderer().EnqueuePass(pass);
      --framesToQueue;
    }
  }
};

class RenderPipelineTest : public RecordedFrames {
 protected:
  void SetUp() override {
    RecordedFrames::SetUp();
    journal.Clear();
  }
  NotificationJournal* listener = nullptr;
  platform::RenderTexture screen{"Screen", 64, 32};

  // Main is created first yet drawn last: the expected order puts Scanner, which draws into a
  // texture, before it. Off is disabled and must leave no trace in the journal.
  void BuildCameras() {
    Build([&](platform::Engine& e) {
      AddCamera(e, "Main").SetPixelSize(320, 180);
      AddCamera(e, "Scanner", &screen);
      AddCamera(e, "Off", &screen).SetEnabled(false);
      listener = &e.CreateObject("Listener").AddComponent<NotificationJournal>();
    });
  }
};

TEST_F(RenderPipelineTest, EachDrawnCameraIsAnnouncedOncePerFrameInDrawingOrder) {
  BuildCameras();
  Frames(2);
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"before Scanner", "before Main", "before Scanner", "before Main"}));
}

TEST_F(RenderPipelineTest, AHeadlessRunAnnouncesTheCamerasAndRunsTheQueuedPassesAsAWindowedOne) {
  // With no backend the recorder gets nothing, so the journal has to show that the pass still ran.
  engine.System<platform::RenderSystem>().SetBackend(nullptr);
  BuildCameras();
  listener->framesToQueue = 1;
  Frames(2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"before Scanner", "before Main", "pass configure 320x180",
                                                        "pass execute for Main", "before Scanner", "before Main"}));
  EXPECT_TRUE(recorder.frames.empty()) << "the recorder was not the backend";
}

TEST_F(RenderPipelineTest, AQueuedPassIsConfiguredWithTheCameraTargetThenExecutedForThatFrameOnly) {
  BuildCameras();
  listener->framesToQueue = 1;
  Frames(2);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"before Scanner", "before Main", "pass configure 320x180",
                                                        "pass execute for Main", "before Scanner", "before Main"}));
  ASSERT_EQ(recorder.frames.size(), 2u);
  // The first index is the frame and the second the camera in drawing order, so [0][1] is Main in
  // the first frame and [0][0] is Scanner.
  EXPECT_EQ(recorder.frames[0][1].commands.size(), 1u);
  EXPECT_TRUE(recorder.frames[0][0].commands.empty()) << "the scanner had nothing queued";
  EXPECT_TRUE(recorder.frames[1][1].commands.empty()) << "a queue holds for one frame";
}

TEST_F(RenderPipelineTest, CommandsTakeTheirPassTimingAfterTheOpaqueObjectsByDefault) {
  BuildCameras();
  EXPECT_EQ(listener->pass.Timing(), RenderPassTiming::AfterOpaques);
  listener->pass.SetTiming(RenderPassTiming::AfterTransparents);
  listener->framesToQueue = 1;
  Frames(1);
  ASSERT_EQ(recorder.LastCommands("Main").size(), 1u);
  EXPECT_EQ(recorder.LastCommands("Main")[0].timing, RenderPassTiming::AfterTransparents);
}

TEST(TemporaryTextures, AreReallocatedOnlyWhenTheDescriptionOrSamplingChanges) {
  platform::TemporaryTextures textures;
  TextureHandle handle;
  const TextureDescriptor small{64, 32};
  TextureSampling point;
  point.filter = platform::FilterMode::Point;

  EXPECT_TRUE(textures.ReAllocateIfNeeded(handle, small, point));
  // The next reallocation overwrites the handle, so a copy is kept to ask for the old texture
  // afterwards.
  const TextureHandle first = handle;
  EXPECT_FALSE(textures.ReAllocateIfNeeded(handle, small, point)) << "the same description keeps the texture";
  EXPECT_EQ(handle.id, first.id);

  EXPECT_TRUE(textures.ReAllocateIfNeeded(handle, TextureDescriptor{128, 32}, point));
  EXPECT_NE(handle.id, first.id);
  EXPECT_EQ(textures.Find(first), nullptr) << "the earlier texture is released";
  EXPECT_EQ(textures.Find(handle)->descriptor.width, 128);

  // The size is unchanged and just the sampling differs, which is enough for a new texture. The
  // count of 1 shows that the replaced ones were let go.
  EXPECT_TRUE(textures.ReAllocateIfNeeded(handle, TextureDescriptor{128, 32}, TextureSampling{}));
  EXPECT_EQ(textures.Count(), 1u);

  textures.Release(handle);
  EXPECT_FALSE(handle.IsSet());
  EXPECT_EQ(textures.Count(), 0u);
  textures.Release(handle);  // an empty handle is left alone
  EXPECT_EQ(textures.Count(), 0u);
}

TEST(CommandBufferPool, LendsBuffersBackClearedWithoutMakingMore) {
  platform::CommandBufferPool pool;
  platform::CommandBuffer& first = pool.Get();
  first.FullScreenCopy(RenderTarget::CameraColor(), RenderTarget::CameraColor(), nullptr, 0);
  platform::CommandBuffer& second = pool.Get();
  EXPECT_NE(&first, &second) << "a lent buffer is not lent twice";
  pool.Release(first);
  // The repeated release must have no effect: two buffers lent and three releases still leave 0
  // lent.
  pool.Release(first);
  pool.Release(second);
  EXPECT_EQ(pool.Lent(), 0u);
  // Two buffers are free by now, so three rounds of borrowing and returning must leave Made at 2.
  for (int i = 0; i < 3; ++i) {
    platform::CommandBuffer& again = pool.Get();
    EXPECT_TRUE(again.Commands().empty());
    pool.Release(again);
  }
  EXPECT_EQ(pool.Made(), 2u);
}

}  // namespace
