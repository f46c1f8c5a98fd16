/*
 * Checks what pixel size a camera and the screen have after one frame, depending on whether the
 * backend reports a screen and whether the camera draws into a texture. The stub backend supplies
 * the screen size, the frame does the fitting, and the gathered projection shows that fitting came
 * before gathering. Scene, screen and texture sizes all differ, so a result tells where it came
 * from.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "support/EngineTest.h"

using platform::PixelSize;

namespace {

// A backend that draws nothing on a screen of a chosen size, or on none.
class SizedScreen final : public platform::RenderBackend {
 public:
  explicit SizedScreen(std::optional<PixelSize> size) : size_(size) {}
  void Draw(const platform::RenderFrame&) override {}
  std::optional<PixelSize> ScreenSize() const override { return size_; }

 private:
  std::optional<PixelSize> size_;
};

struct FitCase {
  const char* name;
  std::optional<PixelSize> screen;
  bool intoTexture;
  int width;
  int height;
};

// The engine fixture already is a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraFitting : public EngineTest, public ::testing::WithParamInterface<FitCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen size is static and outlives a test, so it is set to a known value here and put
    // back in TearDown.
    platform::Screen::SetSize(1920, 1080);
  }
  void TearDown() override {
    // The backend is a local of the test body and is already gone here, so the render system has
    // to drop its pointer before the rest is torn down.
    engine.System<platform::RenderSystem>().SetBackend(nullptr);
    EngineTest::TearDown();
    platform::Screen::SetSize(1920, 1080);
  }
  platform::RenderTexture texture{"Scanner View", 256, 128};
};

TEST_P(CameraFitting, BeforeTheGather) {
  const FitCase& c = GetParam();
  SizedScreen backend(c.screen);
  platform::Camera* camera = nullptr;
  Build([&](platform::Engine& e) {
    camera = &e.CreateObject("Camera").AddComponent<platform::Camera>();
    camera->SetMain(!c.intoTexture);
    if (c.intoTexture) camera->SetTargetTexture(&texture);
    // The scene's own size, which remains in force when there is no screen.
    camera->SetPixelSize(320, 180);
  });
  engine.System<platform::RenderSystem>().SetBackend(&backend);
  Frames(1);
  EXPECT_EQ(camera->PixelWidth(), c.width);
  EXPECT_EQ(camera->PixelHeight(), c.height);
  // Without a screen the size from SetUp must be left untouched.
  const PixelSize screen = c.screen.value_or(PixelSize{1920, 1080});
  EXPECT_EQ(platform::Screen::Width(), screen.width);
  EXPECT_EQ(platform::Screen::Height(), screen.height);
  // The gathered view was projected with the fitted size.
  const platform::Matrix4 projection = engine.System<platform::RenderSystem>().Frame().Views().at(0).projection;
  // In a perspective matrix the field of view cancels out of this quotient and leaves width over
  // height: 256 / 128 = 2 for the texture.
  EXPECT_FLOAT_EQ(projection[1][1] / projection[0][0], static_cast<float>(c.width) / static_cast<float>(c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitting,
    ::testing::Values(FitCase{"AScreenCameraTakesTheScreensSize", PixelSize{640, 360}, false, 640, 360},
                      FitCase{"ATextureCameraTakesItsTexturesSize", PixelSize{640, 360}, true, 256, 128},
                      FitCase{"WithoutAScreenTheScenesSizeStands", std::nullopt, false, 320, 180},
                      FitCase{"WithoutAScreenATextureCameraKeepsTheScenesSize", std::nullopt, true, 320, 180}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
