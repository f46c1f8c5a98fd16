#include <gtest/gtest.h>

#include <string>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "support/WindowFixture.h"

namespace {

class GlTargetTest : public WindowFixture {};

// A texture made in code is not checked like a file; the window draws it at a size the driver
// takes instead of ending the game.
TEST_F(GlTargetTest, ATextureSizeTheDriverCannotTakeIsDrawnAtTheNearestAndSaidOnce) {
  platform::RenderTexture texture("Too Wide", 1 << 20, 0);
  platform::Material screen("Screen");
  screen.SetRenderTexture(&texture);
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, platform::Color(1.0f));
    Box(e, "Screen", platform::Vector3(0, 0, 3), platform::Vector3(2, 2, 0.05f), screen);
    platform::SceneObject& viewer = e.CreateObject("Viewer");
    viewer.AddComponent<platform::Camera>().SetTargetTexture(&texture);
  });
  EXPECT_NO_THROW(DrawFrame());
  EXPECT_NO_THROW(DrawFrame());
  ASSERT_EQ(ErrorLines().size(), 1u);
  const std::string line = ErrorLines()[0];
  EXPECT_EQ(line.rfind("An off-screen target of 1048576 x 0 pixels is outside this driver's 1..", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with("; it is drawn at the nearest size.")) << line;
}

}  // namespace
