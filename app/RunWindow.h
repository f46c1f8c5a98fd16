#pragma once

#include <memory>

namespace platform {
class Engine;
class FrameClock;
}  // namespace platform

struct GameOptions;

// The window of a windowed run, as the run sees it. The game executable links the side that opens
// a real window (RunWindow.cpp); the headless-only one links a side without any (NoRunWindow.cpp),
// and so leaves the window layer out.
class RunWindow {
 public:
  // The window's size and mode, as the command line gives them.
  struct Size {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
  };

  // Whether this executable can open a window at all.
  static bool Available();
  // The window for the run's options, with their screenshots asked for. Throws std::runtime_error
  // when no window or context can be had.
  static std::unique_ptr<RunWindow> Open(platform::Engine& engine, const GameOptions& options);
  // A live window's pace: the real time that each frame lasts.
  static std::unique_ptr<platform::FrameClock> LiveClock();

  virtual ~RunWindow() = default;
  // Takes the events that came since the last call, before a frame.
  virtual void PumpEvents() = 0;
  virtual bool CloseRequested() const = 0;
  // Whether a screenshot asked for could not be written.
  virtual bool ScreenshotFailed() const = 0;
};
