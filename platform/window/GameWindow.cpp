/*
 * Opens an SDL window with an OpenGL context, feeds its events to the engine and draws each
 * rendered frame into it. PumpEvents runs before a frame, passes input on and settles whether the
 * cursor is locked. Draw, reached through the backend pointer that the constructor sets and the
 * destructor clears, lays scene, canvas, text fields and advert over one another in the back
 * buffer, reads that buffer back for screenshots and captures, and only then swaps. The scene
 * renderer, painter, advert and interface are made after the context and released before it.
 */
#include "platform/window/GameWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ImmediateInterface.h"
#include "platform/window/AdvertOverlay.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/GlSceneRenderer.h"

namespace platform {
namespace {

std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// A variable that is set but empty counts as not set.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display SDL tries its drivers in turn down to the offscreen one, and the Wayland
// client's attempt prints an error of its own on the way; going there at once keeps it quiet.
void DrawOffscreenWithoutDisplay() {
  // Must run before SDL_Init, which picks the driver. A driver named in SDL_VIDEODRIVER is left to
  // win.
  if (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("SDL_VIDEODRIVER")) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  Log::Info("No display: the window draws offscreen.");
}

// The immediate-mode interface's fonts are rasterised once at this size and scaled to each style's.
constexpr float kFontRasterSize = 48.0f;
constexpr float kDefaultFontSize = 13.0f;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Needs the ImGui context, and must run before the first interface frame, when the font atlas is
// built. The atlas owns the font, so nobody deletes the pointer.
ImFont* LoadFont(const char* file) {
  ImGuiIO& io = ImGui::GetIO();
  ImFont* font = io.Fonts->AddFontFromFileTTF(file, kFontRasterSize);
  if (!font) {
    Log::Error(std::string("The interface font ") + file + " cannot be read; the built-in font stands in.");
    font = io.Fonts->AddFontDefault();
  }
  return font;
}

}  // namespace

// Both coordinates must lie inside the picture, since nothing is checked here. With width 100, the
// pixel at x 3, y 2 starts at byte (2 * 100 + 3) * 4 = 812.
Vector4 ScreenImage::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return Vector4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

GameWindow::GameWindow(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {
  DrawOffscreenWithoutDisplay();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlError("no window can be opened");
  // The attributes shape the window's pixel format as well as the context, so they are set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // passes may test the stencil of the screen's view
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  // This mode takes the desktop's own resolution, so the width and height asked for matter only to
  // a plain window.
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!window_) {
    SDL_Quit();
    throw SdlError("no window can be opened");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw SdlError("no OpenGL 3.3 context can be had");
  }
  // A target frame rate leaves it on: the live clock waits for a lower target.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Creating the context also made it current, which the GL objects made from here on depend on.
  scene_ = std::make_unique<GlSceneRenderer>();
  painter_ = std::make_unique<CanvasPainter>(scene_->Textures());
  advert_ = std::make_unique<AdvertOverlay>(engine_);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Without a file name ImGui neither reads nor writes a settings file in the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  regularFont_ = LoadFont(kRegularFont);
  boldFont_ = LoadFont(kBoldFont);
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330");
  // Registered last, so that the render system never holds a window whose construction failed or
  // is still under way.
  engine_.System<RenderSystem>().SetBackend(this);
}

GameWindow::~GameWindow() {
  RenderSystem& render = engine_.System<RenderSystem>();
  // Another backend may have taken over since; only this window's own registration is withdrawn.
  if (render.Backend() == this) render.SetBackend(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  // Reset by hand because members are otherwise destroyed after this body, when the context that
  // owns their GL objects is gone. The painter was built on the scene's textures, so it goes
  // before the scene.
  advert_.reset();
  painter_.reset();
  scene_.reset();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// In pixels, never below 1 either way, so that PumpEvents can divide by it even when the drawable
// area is empty.
Vector2 GameWindow::Size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Vector2(std::max(w, 1), std::max(h, 1));
}

void GameWindow::PumpEvents() {
  Input& input = engine_.System<Input>();
  const CanvasDrawList& canvas = Canvas();
  const Vector2 screen = Size();
  bool escapePressed = false;
  UpdateCursor(false);  // the last frame may have started or left a menu
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closeRequested_ = true;
    }
    // Held keys send repeats, which would switch the cursor back and forth. The press is only
    // noted here and acted on once, after the last event.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !event.key.repeat) {
      escapePressed = true;
    }
    // An advert covers the whole window: its presses reach nothing below it.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        advert_->Press(Vector2(static_cast<float>(event.button.x), screen.y - static_cast<float>(event.button.y)), screen)) {
      continue;
    }
    // Window coordinates run down from the top, canvas ones up from the bottom. On a 1280 by 720
    // screen with an 800 by 600 canvas, a click at (640, 180) becomes (400, 450). Clearing
    // cursorFreed_ has no effect until the closing UpdateCursor, so the rest of this batch is
    // still handled with a free cursor.
    if (event.type == SDL_MOUSEBUTTONDOWN && !cursorLocked_ && engine_.TimeScale() > 0.0f && !options_.mobile) {
      const Vector2 size = canvas.CanvasSize();
      const Vector2 point(static_cast<float>(event.button.x) / screen.x * size.x,
                          (1.0f - static_cast<float>(event.button.y) / screen.y) * size.y);
      if (!canvas.ButtonAt(point)) cursorFreed_ = false;  // a click in the view goes back to looking
    }
    input_.Handle(event, input, canvas, screen, cursorLocked_, options_.mobile);
  }
  input_.EndOfEvents(input);
  UpdateCursor(escapePressed);
}

// The lock is worked out afresh from the time scale, the player's choice in cursorFreed_ and the
// advert. Escape changes that choice only during play, and the choice outlasts a menu: a cursor
// freed before a pause is still free after it.
void GameWindow::UpdateCursor(bool escapePressed) {
  const bool playing = engine_.TimeScale() > 0.0f && !options_.mobile;
  if (escapePressed && playing) cursorFreed_ = !cursorFreed_;
  const bool lock = playing && !cursorFreed_ && !advert_->Showing();  // an advert waits for a click
  // SDL is told only of changes, as this runs twice for each PumpEvents.
  if (lock == cursorLocked_) return;
  cursorLocked_ = lock;
  SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
}

const CanvasDrawList& GameWindow::Canvas() const { return engine_.System<CanvasSystem>().DrawList(); }

std::optional<PixelSize> GameWindow::ScreenSize() const {
  const Vector2 size = Size();
  return PixelSize{static_cast<int>(size.x), static_cast<int>(size.y)};
}

void GameWindow::Draw(const RenderFrame& frame) {
  const Vector2 size = Size();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  scene_->Draw(frame, engine_.System<RenderPipeline>().Textures(), 0, w, h);
  painter_->Draw(frame, w, h);
  const std::size_t interfaceCalls = DrawImmediateInterface();
  advert_->Draw(*painter_, w, h);
  drawCalls_ = scene_->DrawCalls() + painter_->DrawCalls() + interfaceCalls;
  // The back buffer's contents are undefined after the swap, so both kinds of reading come before
  // it.
  TakeScreenshots();
  if (capturing_) ReadScreen(captured_);
  SDL_GL_SwapWindow(window_);
}

// The text fields that this frame's interface-draw hooks drew; answers its draw calls.
std::size_t GameWindow::DrawImmediateInterface() {
  const ImmediateInterface* interface = engine_.SystemIfMade<ImmediateInterface>();
  if (!interface || interface->DrawnTextFields().empty()) return 0;
  // The two backends prepare their part, such as display size and font texture, before
  // ImGui::NewFrame uses it.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  int index = 0;
  for (const DrawnTextField& field : interface->DrawnTextFields()) {
    DrawTextField(field, index++);
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  const ImDrawData* data = ImGui::GetDrawData();
  std::size_t calls = 0;
  // Each entry of a command buffer stands for about one draw call of the GL backend.
  for (int i = 0; i < data->CmdListsCount; ++i) calls += static_cast<std::size_t>(data->CmdLists[i]->CmdBuffer.Size);
  return calls;
}

// A read-only copy of the field's text in a frame filling its rectangle, in the style's font and
// size; what is typed there is not kept.
void GameWindow::DrawTextField(const DrawnTextField& field, int index) {
  ImGui::SetNextWindowPos(ImVec2(field.rect.x, field.rect.y));
  ImGui::SetNextWindowSize(ImVec2(field.rect.width, field.rect.height));
  char name[32];
  // ImGui knows a window by its name, so two fields sharing one would be drawn into the same
  // window. The index keeps them apart, and the leading ## keeps the name from being shown.
  std::snprintf(name, sizeof name, "##field%d", index);
  // Begin reads the padding, so it is pushed before Begin and popped after End.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PushFont(field.style.bold ? boldFont_ : regularFont_);
  const float size = field.style.fontSize > 0 ? static_cast<float>(field.style.fontSize) : kDefaultFontSize;
  // A style of size 24 gives a scale of 24 / 48 = 0.5; a size of 0 or less falls back to 13 / 48,
  // about 0.27.
  ImGui::SetWindowFontScale(size / kFontRasterSize);
  const Color c = field.style.color * field.contentColor;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
  // InputText wants a writable, zero-terminated buffer even when read-only. The member is reused
  // so that its memory serves later fields too.
  fieldText_.assign(field.text.begin(), field.text.end());
  fieldText_.push_back('\0');
  ImGui::SetNextItemWidth(field.rect.width);
  ImGui::InputText("##text", fieldText_.data(), fieldText_.size(), ImGuiInputTextFlags_ReadOnly);
  ImGui::PopStyleColor();
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();
}

// The frame must still be ahead: TakeScreenshots matches the number exactly, so a request for a
// frame already drawn writes nothing.
void GameWindow::ScreenshotAt(long long frame, std::string file) { screenshots_.push_back({frame, std::move(file)}); }

void GameWindow::TakeScreenshots() {
  if (screenshots_.empty()) return;
  const long long frame = engine_.FrameCount();
  for (const Screenshot& shot : screenshots_) {
    if (shot.frame != frame) continue;
    ScreenImage image;
    ReadScreen(image);
    // The last argument is the length of a row in bytes. A failed write is logged and remembered
    // but does not stop the game.
    if (!stbi_write_png(shot.file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
      Log::Error("The screenshot of frame " + std::to_string(frame) + " cannot be written to " + shot.file + ".");
      screenshotFailed_ = true;
    }
  }
}

// Reads the default framebuffer's back buffer into upward_, then copies it row by row in reverse,
// since GL starts at the bottom row and ScreenImage at the top. Both buffers keep their memory
// between calls, which matters when capturing every frame.
void GameWindow::ReadScreen(ScreenImage& image) {
  const Vector2 size = Size();
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<unsigned char>& upward = upward_;
  upward.resize(row * static_cast<std::size_t>(image.height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upward.data());
  image.rgba.resize(upward.size());
  for (int y = 0; y < image.height; ++y) {
    // With a height of 3, row 0 of the picture comes from row 2 of the reading, row 1 from row 1
    // and row 2 from row 0.
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                &upward[static_cast<std::size_t>(image.height - 1 - y) * row], row);
  }
}

}  // namespace platform
