#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <link.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/window/GameWindow.h"
#include "support/EngineTest.h"
#include "support/SettingsScope.h"

// An engine drawn by a real window on Mesa's software renderer through SDL's offscreen driver, so
// no display is needed; every frame's picture is read back.
class WindowFixture : public EngineTest {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

 protected:
  void SetUp() override {
    settings_.SetEnvironment("SDL_VIDEODRIVER", "offscreen");
    EngineTest::SetUp();
    platform::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    window = std::make_unique<platform::GameWindow>(engine, options);
    window->SetCapturing(true);
    [[maybe_unused]] static const bool held = HoldGlDriverLoaded();
  }
  void TearDown() override {
    EngineTest::TearDown();
    window.reset();
  }

  // One frame, live input first; its picture.
  const platform::ScreenImage& DrawFrame() {
    window->PumpEvents();
    engine.Step(1.0f / 60.0f);
    return window->Captured();
  }

  // The mean of red, green and blue over a square of pixels around x, y (from the top-left).
  static float Brightness(const platform::ScreenImage& image, int x, int y, int half = 4) {
    float sum = 0.0f;
    int count = 0;
    for (int j = y - half; j <= y + half; ++j) {
      for (int i = x - half; i <= x + half; ++i) {
        const platform::Vector4 c = image.At(i, j);
        sum += (c.r + c.g + c.b) / 3.0f;
        ++count;
      }
    }
    return sum / static_cast<float>(count);
  }

  // A left click at a pixel counted from the top-left corner, in SDL's event queue.
  static void Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
  }

  // A main camera at `position` looking along +z.
  platform::Camera& MainCamera(platform::Engine& e, platform::Vector3 position = platform::Vector3(0.0f)) {
    platform::SceneObject& object = e.CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition(position);
    auto& camera = object.AddComponent<platform::Camera>();
    camera.SetMain(true);
    return camera;
  }

  // A box mesh of that size and material.
  platform::SceneObject& Box(platform::Engine& e, const std::string& name, platform::Vector3 position,
                             platform::Vector3 size, platform::Material& material) {
    platform::SceneObject& object = e.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.SetMesh("Box");
    renderer.SetMeshSize(size);
    renderer.SetMaterials({platform::Ref<platform::Material>(&material)});
    return object;
  }

  void Lighting(platform::Engine& e, platform::Color ambient) {
    e.CreateObject("Lighting").AddComponent<platform::SceneLighting>().SetAmbient(ambient);
  }

  std::unique_ptr<platform::GameWindow> window;
  // The window's size; a fixture may set another in its constructor.
  int width = kWidth;
  int height = kHeight;

 private:
  // Mesa unloads its driver with the last window, and what the driver's own globals still point
  // to then looks leaked to the sanitizer; one more reference keeps that memory reachable.
  static bool HoldGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
          if (std::string_view(info->dlpi_name).ends_with("_dri.so")) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
          }
          return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return !drivers.empty();
  }

  SettingsScope settings_;
};
