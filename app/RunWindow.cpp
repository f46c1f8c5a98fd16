/*
 * Puts a real platform window behind the abstract run window and forwards the run's calls to it.
 * The run's options are translated once, at construction, and the screenshots are asked for there
 * too, before the caller can run a frame with it.
 */
#include "RunWindow.h"

#include "Game.h"
#include "platform/window/GameWindow.h"
#include "platform/window/MeasuredFrameClock.h"

namespace {

class GameRunWindow final : public RunWindow {
 public:
  GameRunWindow(platform::Engine& engine, const GameOptions& options) : window_(engine, WindowOptionsOf(options)) {
    for (const auto& shot : options.screenshots) window_.ScreenshotAt(shot.frame, shot.file);
  }

  void PumpEvents() override { window_.PumpEvents(); }
  bool CloseRequested() const override { return window_.CloseRequested(); }
  bool ScreenshotFailed() const override { return window_.ScreenshotFailed(); }

 private:
  // Static because it runs while window_ is still being initialised, so it needs no finished
  // object.
  static platform::WindowOptions WindowOptionsOf(const GameOptions& options) {
    platform::WindowOptions window;
    window.width = options.windowSize.width;
    window.height = options.windowSize.height;
    window.fullscreen = options.windowSize.fullscreen;
    window.mobile = options.mobile;
    return window;
  }

  platform::GameWindow window_;
};

}  // namespace

bool RunWindow::Available() { return true; }

std::unique_ptr<RunWindow> RunWindow::Open(platform::Engine& engine, const GameOptions& options) {
  return std::make_unique<GameRunWindow>(engine, options);
}

std::unique_ptr<platform::FrameClock> RunWindow::LiveClock() {
  // WindowOptionsOf leaves vsync at its default, so reading the default here keeps clock and
  // window in agreement.
  return std::make_unique<platform::MeasuredFrameClock>(platform::WindowOptions().vsync);
}
