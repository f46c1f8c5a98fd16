/*
 * Renders small 3D scenes and checks lights, fog, projection, render textures and screen effects
 * by sampling pixels of the drawn frames. A test places boxes of plain materials before the camera
 * within Build, draws, and compares a few pixels with wide margins. The screen effect tests share
 * one scene whose camera points at the fixture's profile; they change that profile between frames
 * and compare the image before with the one after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffectProfile.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::Light;
using platform::LightKind;
using platform::Material;
using platform::ScreenImage;
using platform::Vector3;

namespace {

constexpr int kCenterX = WindowFixture::kWidth / 2;
constexpr int kCenterY = WindowFixture::kHeight / 2;

class SceneRenderTest : public WindowFixture {
 protected:
  Material white{"White", Color(1.0f)};
  Material red{"Red", Color(1.0f, 0.0f, 0.0f, 1.0f)};
  Material black{"Black", Color(0.0f, 0.0f, 0.0f, 1.0f)};
};

// A wall in front of the camera in a dark level, and a light between them.
struct LightCase {
  const char* name;
  bool lightOn;
  LightKind kind;
  float turnDegrees;  // about y: 0 aims a spot at the wall, 180 away from it
  bool brighter;
};

class TorchLight : public SceneRenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(TorchLight, LightsTheWallOnlyWhileOnAndAimedAtIt) {
  const LightCase& c = GetParam();
  Build([&](platform::Engine& e) {
    MainCamera(e);
    // The dim ambient sets the unlit level: 0.05 on a white wall shows as 0.05.
    Lighting(e, Color(0.05f, 0.05f, 0.05f, 1.0f));
    Box(e, "Wall", Vector3(0, 0, 5), Vector3(8, 8, 0.1f), white);
    platform::SceneObject& torch = e.CreateObject("Torch");
    // The wall's near face is at z 4.95, so the light is 2.95 away, well within its range of 8.
    // Without a turn a spot faces +z, towards the wall; 180 degrees about y points it to -z.
    torch.GetTransform().SetLocalPosition(Vector3(0, 0, 2));
    torch.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.turnDegrees), Vector3(0, 1, 0)));
    Light& light = torch.AddComponent<Light>();
    light.SetKind(c.kind);
    light.SetRange(8.0f);
    light.SetSpotAngle(60.0f);
    // The light is put out by deactivating its object, not by a setting of the light.
    torch.SetActive(c.lightOn);
  });
  const float unlit = 0.05f;
  const float seen = Brightness(DrawFrame(), kCenterX, kCenterY);
  if (c.brighter) {
    // Lit means above 0.2, and unlit means between 0.03 and 0.07, so no value can pass for both.
    EXPECT_GT(seen, unlit * 4.0f);
  } else {
    EXPECT_NEAR(seen, unlit, 0.02f);
  }
}

// Each kind has a bright row and a dark one: the point light differs by being on, the spot by its
// direction.
INSTANTIATE_TEST_SUITE_P(Lights, TorchLight,
                         ::testing::Values(LightCase{"PointOff", false, LightKind::Point, 0.0f, false},
                                           LightCase{"PointOn", true, LightKind::Point, 0.0f, true},
                                           LightCase{"SpotAimedAtTheWall", true, LightKind::Spot, 0.0f, true},
                                           LightCase{"SpotAimedAway", true, LightKind::Spot, 180.0f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SceneRenderTest, FogTurnsFarSurfacesToTheFogColour) {
  Build([&](platform::Engine& e) {
    MainCamera(e);
    auto& lighting = e.CreateObject("Lighting").AddComponent<platform::SceneLighting>();
    // Full ambient shows surfaces in their own colour, so what is missing from white is due to the
    // fog.
    lighting.SetAmbient(Color(1.0f));
    lighting.SetFogColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    lighting.SetFogDensity(0.5f);
    // The near box ends at x -0.5, left of the centre, which leaves the right half of the view to
    // the far wall.
    Box(e, "Near", Vector3(-1, 0, 1.5f), Vector3(1, 1, 0.1f), white);
    Box(e, "Far", Vector3(6, 0, 30), Vector3(80, 40, 0.1f), white);
  });
  const ScreenImage& image = DrawFrame();
  const auto nearColor = image.At(kCenterX - 60, kCenterY);
  const auto farColor = image.At(kCenterX + 100, kCenterY);
  EXPECT_GT(nearColor.r, 0.4f) << "near: mostly its own white";
  // The fog has no red, so red measures how much of the wall's own white is left. Blue is high in
  // white as well, and checking it below rules out a wall that is merely black.
  EXPECT_LT(farColor.r, 0.05f) << "far: all fog";
  EXPECT_GT(farColor.b, 0.9f);
}

// World points drawn as small boxes land on the pixel that the camera's screen projection gives,
// the projection the world markers use.
TEST_F(SceneRenderTest, DrawnPointsLandWhereTheCameraProjectsThem) {
  // Points at different depths and on both sides of the axis; together with a camera that is moved
  // and turned 10 degrees, a slip in either transform shifts at least some of them.
  const Vector3 points[] = {{0, 0, 6}, {-2.5f, 1.2f, 7}, {3, -1, 9}, {1, 1.5f, 4}};
  platform::Camera* camera = nullptr;
  Build([&](platform::Engine& e) {
    camera = &MainCamera(e, Vector3(0.5f, 0.2f, -1.0f));
    camera->OwnTransform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), Vector3(0, 1, 0)));
    Lighting(e, Color(1.0f));
    for (const Vector3& p : points) Box(e, "Point", p, Vector3(0.3f), white);
  });
  DrawFrame();  // the window gives the camera its size
  const ScreenImage& image = DrawFrame();
  for (const Vector3& p : points) {
    const Vector3 s = camera->ProjectToScreen(p);
    const int x = static_cast<int>(std::floor(s.x));
    // Projected y counts from the bottom and rows from the top: with a height of 180, y 0.5 is row
    // 179 and y 179.5 is row 0.
    const int y = kHeight - 1 - static_cast<int>(std::floor(s.y));
    EXPECT_GT(Brightness(image, x, y, 1), 0.9f) << "point " << p.x << ", " << p.y << ", " << p.z;
  }
  EXPECT_EQ(camera->PixelWidth(), kWidth);
  EXPECT_EQ(camera->PixelHeight(), kHeight);
}

// The scanner's screen: a material that shows what a camera draws into its texture.
TEST_F(SceneRenderTest, AScreenShowsTheViewOfTheCameraThatDrawsIntoItsTexture) {
  // Square, like the 2 by 2 face of the box that shows it.
  platform::RenderTexture texture("Scanner View", 64, 64);
  Material screen("Screen");
  screen.SetRenderTexture(&texture);
  platform::SceneObject* scanner = nullptr;
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(1.0f));
    Box(e, "Screen", Vector3(0, 0, 3), Vector3(2, 2, 0.05f), screen);
    // 100 units to the side, straight ahead of the scanner camera and far outside the main view,
    // so red on the screen box can come only through the texture.
    Box(e, "Seen Only By The Scanner", Vector3(100, 0, 3), Vector3(4, 4, 0.1f), red);
    scanner = &e.CreateObject("Scanner Camera");
    scanner->GetTransform().SetLocalPosition(Vector3(100, 0, 0));
    scanner->AddComponent<platform::Camera>().SetTargetTexture(&texture);
  });
  // Taken from the first frame drawn, so the scanner camera's texture has to be filled before the
  // main view uses it.
  const auto shown = DrawFrame().At(kCenterX, kCenterY);
  EXPECT_GT(shown.r, 0.8f);
  EXPECT_LT(shown.g, 0.2f) << "the screen shows the red box that only the scanner camera sees";
  EXPECT_LT(DrawFrame().At(kWidth - 5, kCenterY).r, 0.1f) << "the main view does not show the box";
}

// A white bar, right of the centre, on a black wall just behind it (so that all the view lies at
// about one distance), through each screen effect of the camera's profile.
class ScreenEffectsTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    Build([&](platform::Engine& e) {
      // The camera gets the profile's address, so effects that a test adds later apply from its
      // next frame.
      MainCamera(e).SetEffects(&profile);
      Lighting(e, Color(1.0f));
      // The bar spans x 3.5 to 5.5 and is tall enough to cross the middle row, which the checks
      // read.
      Box(e, "Bar", Vector3(4.5f, 0, 5), Vector3(2, 10, 0.1f), white);
      Box(e, "Wall", Vector3(0, 0, 5.2f), Vector3(40, 40, 0.1f), black);
    });
  }
  // The first column from the left, on the middle row, where red shows.
  static int RedEdge(const ScreenImage& image) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, kCenterY).r > 0.5f) return x;
    }
    // No column is red; both comparisons in the distortion test fail on this value.
    return -1;
  }
  platform::ScreenEffectProfile profile{"Main Camera Profile"};
};

TEST_F(ScreenEffectsTest, ChromaticAberrationSplitsColoursOnlyWhileActive) {
  auto& aberration = profile.Add<platform::ChromaticAberration>();
  aberration.SetActive(false);
  // A copy, because this image is still read after the next DrawFrame.
  const ScreenImage plain = DrawFrame();
  aberration.SetActive(true);
  const ScreenImage& split = DrawFrame();
  float plainSplit = 0.0f, effectSplit = 0.0f;
  for (int x = 0; x < kWidth; ++x) {
    // The scene is black and white, so red equals blue until the effect shifts them apart. The
    // largest difference along the row is taken, since they part just at the edges.
    plainSplit = std::max(plainSplit, std::abs(plain.At(x, kCenterY).r - plain.At(x, kCenterY).b));
    effectSplit = std::max(effectSplit, std::abs(split.At(x, kCenterY).r - split.At(x, kCenterY).b));
  }
  EXPECT_LT(plainSplit, 0.02f);
  EXPECT_GT(effectSplit, 0.5f) << "red and blue part at the bar's edges";
}

TEST_F(ScreenEffectsTest, LensDistortionBulgesTheViewOut) {
  // Reduced to a number before the next frame is drawn, so no image has to be kept.
  const int plain = RedEdge(DrawFrame());
  profile.Add<platform::LensDistortion>().SetIntensity(0.4f);
  const int bent = RedEdge(DrawFrame());
  ASSERT_GT(plain, kCenterX);
  EXPECT_GT(bent, plain + 2) << "the bar's edge moves away from the centre";
}

TEST_F(ScreenEffectsTest, DepthOfFieldBlursWhatLiesOffTheFocusDistance) {
  auto& depth = profile.Add<platform::DepthOfField>();
  const auto greys = [](const ScreenImage& image) {
    int count = 0;
    // Counts pixels that are neither black nor white. A sharp bar has at most one mixed pixel at
    // either edge, hence the limit of 2, while blur spreads each edge over several.
    for (int x = 0; x < image.width; ++x) count += image.At(x, kCenterY).r > 0.1f && image.At(x, kCenterY).r < 0.9f;
    return count;
  };
  depth.SetFocusDistance(5.0f);
  const int focused = greys(DrawFrame());
  // The bar stays at distance 5, so moving the focus to 0.5 puts it 4.5 units out.
  depth.SetFocusDistance(0.5f);
  const int blurred = greys(DrawFrame());
  EXPECT_LE(focused, 2) << "in focus the bar's edges stay sharp";
  EXPECT_GE(blurred, 4);
}

}  // namespace
