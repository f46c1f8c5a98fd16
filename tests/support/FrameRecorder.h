#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "support/EngineTest.h"

// A render backend that draws nothing and keeps, for every frame handed to it, each view's camera
// and the commands its passes recorded, with the pass names of drawing commands spelt out.
class FrameRecorder final : public platform::RenderBackend {
 public:
  struct Command : platform::DrawCommand {
    std::vector<std::string> passNames;
  };
  struct View {
    std::string camera;
    std::vector<Command> commands;
  };

  void Draw(const platform::RenderFrame& frame) override {
    std::vector<View>& views = frames.emplace_back();
    for (const platform::ViewDraw& draw : frame.Views()) {
      View& view = views.emplace_back();
      const platform::Object* camera = platform::Object::Find(draw.camera);
      view.camera = camera ? static_cast<const platform::Camera*>(camera)->Owner().Name() : "<gone>";
      for (std::size_t i = 0; i < draw.commandCount; ++i) {
        Command& command = view.commands.emplace_back(Command{frame.Commands()[draw.firstCommand + i], {}});
        for (std::size_t n = 0; n < command.objects.passNameCount; ++n) {
          command.passNames.push_back(frame.Assets().Name(frame.PassNames()[command.objects.firstPassName + n]));
        }
      }
    }
  }

  // The commands of that camera's view in the latest frame; none when it was not drawn.
  const std::vector<Command>& LastCommands(const std::string& camera) const {
    static const std::vector<Command> kNone;
    if (frames.empty()) return kNone;
    for (const View& view : frames.back()) {
      if (view.camera == camera) return view.commands;
    }
    return kNone;
  }

  std::vector<std::vector<View>> frames;
};

// An engine whose frames are handed to a FrameRecorder, as a window's would be drawn.
class RecordedFrames : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.System<platform::RenderSystem>().SetBackend(&recorder);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine.System<platform::RenderSystem>().SetBackend(nullptr);
  }

  // A camera drawing to the screen (main) or, with a texture, into it.
  static platform::Camera& AddCamera(platform::Engine& e, const std::string& name,
                                     platform::RenderTexture* target = nullptr) {
    auto& camera = e.CreateObject(name).AddComponent<platform::Camera>();
    camera.SetMain(target == nullptr);
    camera.SetTargetTexture(target);
    return camera;
  }

  platform::TemporaryTextures& Textures() { return engine.System<platform::RenderPipeline>().Textures(); }

  FrameRecorder recorder;
};
