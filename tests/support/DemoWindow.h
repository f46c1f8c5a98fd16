#pragma once

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputTimeline.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/BuildList.h"
#include "platform/ui/CanvasSystem.h"
#include "support/WindowFixture.h"

// The demo level in English in a window of the fixture's size, played by a timeline; the frames
// before the one looked at run without being drawn, which the software renderer would make slow.
class DemoWindow : public WindowFixture {
 protected:
  DemoWindow(int windowWidth, int windowHeight) {
    width = windowWidth;
    height = windowHeight;
  }

  void SetUp() override {
    demoSettings_.Settings().projectFolder = GAME_SOURCE_DIR;
    demoSettings_.Settings().language = "en";
    WindowFixture::SetUp();
    platform::BuildList::Register(engine);
    engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
  }

  void Play(std::unique_ptr<platform::InputTimeline> timeline) {
    engine.System<platform::Input>().SetSource(std::move(timeline));
  }

  // Runs undrawn up to the frame before `frame`, then draws `frame`.
  const platform::ScreenImage& DrawnAt(long long frame) {
    auto& render = engine.System<platform::RenderSystem>();
    render.SetBackend(nullptr);
    while (engine.FrameCount() + 1 < frame) {
      window->PumpEvents();
      engine.Step(1.0f / 60.0f);
    }
    render.SetBackend(window.get());
    return DrawFrame();
  }

  // The same moment drawn again, as the frame gathers it now.
  const platform::ScreenImage& Redrawn() {
    platform::RenderFrame frame;
    frame.Gather(engine.System<platform::CameraRegistry>(), engine.System<platform::RenderRegistry>(),
                 &engine.System<platform::PhysicsWorld>().Drawn());
    engine.System<platform::CanvasSystem>().GatherInto(frame);
    window->Draw(frame);
    return window->Captured();
  }

 private:
  SettingsScope demoSettings_;
};
