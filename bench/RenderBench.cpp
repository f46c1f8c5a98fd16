// The demo's frame drawn offscreen at 1280x720 on Mesa: the calling thread's CPU time in our
// renderer (gathering, culling out what is off, draw submission and uniform upload, with the GL
// driver's own work on that thread, which cannot be told apart here; the rasteriser's threads are
// left out), its draw calls and its allocations per steady frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/BuildList.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/UiButton.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/GameWindow.h"
#include "platform/window/GlSceneRenderer.h"

namespace {

// The calling thread's CPU time: the rasteriser's threads, and any wait for them inside the
// driver, stay out of it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kBoundSeconds = 1e-3;

void DemoFrameRender(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::AppSettings::Current().projectFolder = GAME_SOURCE_DIR;
  platform::AppSettings::Current().language = "en";
  platform::Engine engine;
  platform::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  platform::GameWindow window(engine, options);  // the context
  engine.System<platform::RenderSystem>().SetBackend(nullptr);
  platform::BuildList::Register(engine);
  engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  platform::UiButton::FindByObjectName("Start")->PressInInputPhase();
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);  // the game panel and its markers

  platform::GlSceneRenderer scene;
  platform::CanvasPainter painter(scene.Textures());
  platform::RenderFrame frame;
  platform::CanvasDrawList canvas;
  const auto draw = [&] {
    platform::CameraRegistry& cameras = engine.System<platform::CameraRegistry>();
    frame.Gather(cameras, engine.System<platform::RenderRegistry>());
    engine.System<platform::RenderPipeline>().Prepare(frame, cameras);
    canvas.Gather(engine, frame);
    scene.Draw(frame, engine.System<platform::RenderPipeline>().Textures(), 0, kWidth, kHeight);
    painter.Draw(frame, kWidth, kHeight);
  };
  for (int i = 0; i < 3; ++i) {  // meshes, glyphs and shaped lines made once
    draw();
    glFinish();
  }
  const long long before = heapAllocations.load();
  double seconds = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    draw();
    const double end = ThreadSeconds();
    glFinish();
    state.SetIterationTime(end - start);
    seconds += end - start;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heapAllocations.load() - before) / frames;
  state.counters["draw calls"] = static_cast<double>(scene.DrawCalls() + painter.DrawCalls());
  state.counters["meshes"] = static_cast<double>(frame.Meshes().size());
  state.counters["of bound"] = seconds / frames / kBoundSeconds;
}

BENCHMARK(DemoFrameRender)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
