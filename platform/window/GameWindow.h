#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/window/WindowInput.h"

struct ImFont;
struct SDL_Window;

namespace platform {

class AdvertOverlay;
class CanvasPainter;
struct DrawnTextField;
class Engine;
class GlSceneRenderer;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;  // shown in step with the display, whatever the target frame rate
  bool mobile = false;  // the mouse acts as a finger on the on-screen controls
  std::string title = "Monster Adventure";
};

// A picture read back from the screen: RGBA bytes, rows from the top.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // The pixel at x, y from the top-left corner, as 0..1 colour.
  Vector4 At(int x, int y) const;
};

// The windowed front end: an SDL window with an OpenGL 3.3 core context, the engine's render
// backend while it lives (the render phase draws the scene, then the canvas, then the immediate-
// mode interface, and shows the picture), and the source of live keyboard and mouse input. While
// the game runs (time scale above 0) the cursor is locked for mouse look; Escape frees it and a
// click in the view locks it again; on menus it is free. Under SDL's offscreen driver it draws the
// same pictures without a display.
class GameWindow final : public RenderBackend {
 public:
  // Throws std::runtime_error when no window or context can be had.
  GameWindow(Engine& engine, const WindowOptions& options);
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Takes the events that came since the last call, before a frame: input to the engine, clicks to
  // the buttons on screen, the close button to CloseRequested.
  void PumpEvents();
  bool CloseRequested() const { return closeRequested_; }
  bool CursorLocked() const { return cursorLocked_; }

  // Writes the picture of the frame with this number (Engine::FrameCount) as a PNG when it is drawn.
  void ScreenshotAt(long long frame, std::string file);
  // Whether a screenshot asked for could not be written (its error line is in the log).
  bool ScreenshotFailed() const { return screenshotFailed_; }
  // While on, every frame's picture is read back before it is shown (for tests and tools).
  void SetCapturing(bool capturing) { capturing_ = capturing; }
  // The latest picture read back while capturing.
  const ScreenImage& Captured() const { return captured_; }
  // Draw calls of the latest frame: the scene's, the canvas's and the immediate-mode interface's.
  std::size_t DrawCalls() const { return drawCalls_; }
  // The canvas's presses as the latest frame drew it.
  const CanvasDrawList& Canvas() const;
  // What drew the latest frame's canvas, and where it put its texts.
  const CanvasPainter& Painter() const { return *painter_; }
  Vector2 Size() const;

  void Draw(const RenderFrame& frame) override;
  // The window's drawable size.
  std::optional<PixelSize> ScreenSize() const override;

 private:
  struct Screenshot {
    long long frame;
    std::string file;
  };
  void UpdateCursor(bool escapePressed);
  std::size_t DrawImmediateInterface();
  void DrawTextField(const DrawnTextField& field, int index);
  void TakeScreenshots();
  void ReadScreen(ScreenImage& image);

  Engine& engine_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<CanvasPainter> painter_;
  std::unique_ptr<AdvertOverlay> advert_;
  WindowInput input_;
  std::vector<Screenshot> screenshots_;
  bool screenshotFailed_ = false;
  bool capturing_ = false;
  ScreenImage captured_;
  std::vector<unsigned char> upward_;
  bool closeRequested_ = false;
  bool cursorLocked_ = false;
  bool cursorFreed_ = false;
  std::size_t drawCalls_ = 0;
  ImFont* regularFont_ = nullptr;
  ImFont* boldFont_ = nullptr;
  std::vector<char> fieldText_;
};

}  // namespace platform
