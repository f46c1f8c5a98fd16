/*
 * Draws real frames with the two render passes and judges them by the colour of chosen pixels. The
 * first fixture shows one camera's picture on a screen inside the other camera's view, so one
 * frame tells which of the two was tinted. The second draws two boxes and redraws one of them in
 * green, with or without a wall in front. Each test builds its scene first, then calls DrawFrame
 * and reads the image at points where the layout says which object must be.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Rendering/EnqueueRedTintPass.h"
#include "Rendering/EnqueueRenderObjectsPass.h"
#include "platform/render/RenderTexture.h"
#include "support/SceneFields.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::CompareFunction;
using platform::Material;
using platform::Vector3;

namespace {

constexpr int kCenterX = WindowFixture::kWidth / 2;
constexpr int kCenterY = WindowFixture::kHeight / 2;

// The tint's own colour (1.0, 0.2, 0.2) meets these limits. No colour is both reddish and whitish,
// as green cannot be below 0.35 and above 0.9 at once, but a dark pixel is neither.
bool Reddish(const platform::Vector4& c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.35f; }
bool Whitish(const platform::Vector4& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

// A fully lit white wall seen by the main camera, with a screen in the middle showing what the
// scanner camera sees: another white wall.
class RedTintRenderTest : public WindowFixture {
 protected:
  Material white{"White", Color(1.0f)};
  Material tint{"Red Tint", Color(1.0f, 0.2f, 0.2f, 1.0f)};
  Material screen{"Screen"};
  platform::RenderTexture scannerView{"Scanner View", 64, 64};
  EnqueueRedTintPass* component = nullptr;

  // Puts the scanned wall and its camera 100 units aside, so that each camera looks at a wall of
  // its own. The two walls are alike and white, so a red area can come only from a tint.
  void BuildTargeting(const std::string& target) {
    tint.SetShader("RedTint");
    screen.SetRenderTexture(&scannerView);
    Build([&](platform::Engine& e) {
      platform::Camera& main = MainCamera(e);
      Lighting(e, Color(1.0f));
      Box(e, "Wall", Vector3(0, 0, 5), Vector3(20, 20, 0.1f), white);
      // At z 3 the screen stands in front of the wall at z 5 and is just 1 unit wide. It covers
      // the middle of the picture and leaves the corner to the wall.
      Box(e, "Screen", Vector3(0, 0, 3), Vector3(1, 1, 0.05f), screen);
      Box(e, "Scanned Wall", Vector3(100, 0, 5), Vector3(20, 20, 0.1f), white);
      platform::SceneObject& scannerObject = e.CreateObject("Scanner Camera");
      scannerObject.GetTransform().SetLocalPosition(Vector3(100, 0, 0));
      auto& scanner = scannerObject.AddComponent<platform::Camera>();
      scanner.SetTargetTexture(&scannerView);
      component = &e.CreateObject("Tint").AddComponent<EnqueueRedTintPass>();
      SetField(*component, "_redTintMaterial", &tint);
      // A target other than the two names gives a null camera, which the "None" row relies on.
      SetField(*component, "_targetCamera", target == "Main" ? &main : target == "Scanner" ? &scanner : nullptr);
    });
  }
};

struct TintCase {
  const char* name;
  const char* target;
  bool screenRed;  // the scanner camera's picture, on the screen
  bool wallRed;    // the main camera's own picture
};

class RedTintFor : public RedTintRenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(RedTintFor, ShowsOnlyInItsTargetCamerasPicture) {
  const TintCase& c = GetParam();
  BuildTargeting(c.target);
  const platform::ScreenImage& image = DrawFrame();
  // The middle pixel lies on the screen and the one at (10, 10) on the wall. Each is checked for
  // red and for white, so a black or half-tinted pixel fails whichever colour was expected.
  const auto shown = image.At(kCenterX, kCenterY);
  const auto wall = image.At(10, 10);
  EXPECT_EQ(Reddish(shown), c.screenRed) << shown.r << " " << shown.g << " " << shown.b;
  EXPECT_EQ(Whitish(shown), !c.screenRed) << shown.r << " " << shown.g << " " << shown.b;
  EXPECT_EQ(Reddish(wall), c.wallRed) << wall.r << " " << wall.g << " " << wall.b;
  EXPECT_EQ(Whitish(wall), !c.wallRed) << wall.r << " " << wall.g << " " << wall.b;
}

// With the main camera as target the screen turns red as well, because it is part of the picture
// being tinted. With the scanner as target the red stays within the screen.
INSTANTIATE_TEST_SUITE_P(Targets, RedTintFor,
                         ::testing::Values(TintCase{"TheScannerCamera", "Scanner", true, false},
                                           TintCase{"TheMainCamera", "Main", true, true},
                                           TintCase{"NoCamera", "None", false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The component is switched between frames of one level, so each frame must follow its state at
// that time. The corner pixel is enough, since the main camera's whole picture is tinted.
TEST_F(RedTintRenderTest, IsGoneOnceDisabledAndBackWhenEnabledAgain) {
  BuildTargeting("Main");
  EXPECT_TRUE(Reddish(DrawFrame().At(10, 10)));
  component->SetEnabled(false);
  EXPECT_TRUE(Whitish(DrawFrame().At(10, 10)));
  component->SetEnabled(true);
  EXPECT_TRUE(Reddish(DrawFrame().At(10, 10)));
}

// Two red boxes, the left one on layer 8, drawn again for the main camera by a pass that takes
// layer 8 with a green override material.
class RenderObjectsRenderTest : public WindowFixture {
 protected:
  Material white{"White", Color(1.0f)};
  Material red{"Red", Color(1.0f, 0.0f, 0.0f, 1.0f)};
  Material green{"Green", Color(0.0f, 1.0f, 0.0f, 1.0f)};

  // Sets just the layer and the material. The other settings keep their defaults, which the tests
  // below then override one group at a time.
  platform::RenderObjectsSettings Chosen() {
    platform::RenderObjectsSettings s;
    s.filterSettings.layerMask = platform::LayerBit(8);
    s.overrideMaterial = platform::Ref<Material>(&green);
    return s;
  }

  // The optional wall at z 3 stands in front of both boxes at z 5 and is wide enough to hide them,
  // so a box can show only if its depth test is overridden.
  void BuildWith(const platform::RenderObjectsSettings& settings, bool wall) {
    Build([&](platform::Engine& e) {
      platform::Camera& main = MainCamera(e);
      Lighting(e, Color(1.0f));
      // The boxes reach from x -2.5 to -0.5 and from 0.5 to 2.5, so they leave a gap and the
      // sample points cannot fall on the wrong one.
      Box(e, "Chosen", Vector3(-1.5f, 0, 5), Vector3(2, 2, 0.5f), red).SetLayer(8);
      Box(e, "Other", Vector3(1.5f, 0, 5), Vector3(2, 2, 0.5f), red);
      if (wall) Box(e, "Wall", Vector3(0, 0, 3), Vector3(20, 20, 0.1f), white);
      auto& pass = e.CreateObject("Chosen Objects").AddComponent<EnqueueRenderObjectsPass>();
      SetField(pass, "_settings", settings);
      SetField(pass, "_targetCamera", &main);
    });
  }
  // The middle of the left and of the right box on screen.
  static constexpr int kLeftX = kCenterX - 40;
  static constexpr int kRightX = kCenterX + 40;
};

// Both boxes have the same red material and differ in layer, so the green on the left can come
// only from the layer filter and the override material.
TEST_F(RenderObjectsRenderTest, DrawsTheObjectsOfTheChosenLayerWithTheOverrideMaterial) {
  BuildWith(Chosen(), false);
  const platform::ScreenImage& image = DrawFrame();
  const auto left = image.At(kLeftX, kCenterY);
  const auto right = image.At(kRightX, kCenterY);
  EXPECT_GT(left.g, 0.9f);
  EXPECT_LT(left.r, 0.1f);
  EXPECT_GT(right.r, 0.9f);
  EXPECT_LT(right.g, 0.1f) << "an object of another layer keeps its own material";
}

TEST_F(RenderObjectsRenderTest, ACustomCameraDrawsThemAsSeenFromItsOffset) {
  platform::RenderObjectsSettings s = Chosen();
  s.cameraSettings.overrideCamera = true;
  s.cameraSettings.offset = Vector3(1.5f, 0, 0);
  // The shift worked out below holds as long as the main camera has this same field of view, since
  // another angle would also change the scale.
  s.cameraSettings.cameraFieldOfView = 60.0f;
  BuildWith(s, false);
  const platform::ScreenImage& image = DrawFrame();
  // Seen from 1.5 units to the right, the chosen box (x -2.5 to -0.5) lies where x -4 to -2 would.
  const auto shifted = image.At(62, kCenterY);
  EXPECT_GT(shifted.g, 0.9f);
  EXPECT_LT(shifted.r, 0.1f);
  // The box's middle, x -1.5, is 40 pixels left of the centre, or about 27 pixels per unit. This
  // point, 30 pixels left, is near x -1.1: inside the box (-2.5 to -0.5) but right of the shifted
  // drawing, which ends near -2.
  const auto own = image.At(kLeftX + 10, kCenterY);
  EXPECT_GT(own.r, 0.9f) << "the box itself stays where the camera sees it, in its own material";
}

struct StateCase {
  const char* name;
  bool wall;
  // Left empty, the depth or stencil settings stay at their defaults, so a row can test one of
  // them alone.
  std::optional<platform::DepthState> depth;
  std::optional<platform::StencilState> stencil;
  bool green;  // the chosen box shows the override material
};

class DepthAndStencil : public RenderObjectsRenderTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DepthAndStencil, DecideWhetherTheChosenObjectsShow) {
  const StateCase& c = GetParam();
  platform::RenderObjectsSettings s = Chosen();
  // The row's state is translated back into the settings record with its flag switched on, so it
  // travels through the component as a level's own settings would.
  if (c.depth) {
    s.overrideDepthState = true;
    s.enableWrite = c.depth->write;
    s.depthCompareFunction = c.depth->compare;
  }
  if (c.stencil) {
    // The order matters: reference, comparison, then the operations for pass, fail and depth fail.
    s.stencilSettings = {true, c.stencil->reference, c.stencil->compare, c.stencil->pass, c.stencil->fail,
                         c.stencil->depthFail};
  }
  BuildWith(s, c.wall);
  const auto left = DrawFrame().At(kLeftX, kCenterY);
  // The expression is true for green alone. When a row expects false, the pixel may be the white
  // wall or the box's own red, depending on the row.
  EXPECT_EQ(left.g > 0.9f && left.r < 0.1f, c.green) << left.r << " " << left.g << " " << left.b;
}

using platform::StencilOperation;
// The wall at z 3 is nearer than the box at z 5, so the usual depth test rejects the box and
// Always lets it through. Without the wall the stencil decides: Never rejects each pixel and the
// box stays red, while Equal against reference 0 matches the cleared value 0 and the green
// appears.
INSTANTIATE_TEST_SUITE_P(
    States, DepthAndStencil,
    ::testing::Values(
        StateCase{"TheUsualDepthTestKeepsItBehindAWall", true, std::nullopt, std::nullopt, false},
        StateCase{"DepthAlwaysShowsItThroughAWall", true, platform::DepthState{false, CompareFunction::Always},
                  std::nullopt, true},
        StateCase{"AStencilTestThatNeverPassesDrawsNothing", false, std::nullopt,
                  platform::StencilState{0, CompareFunction::Never, StencilOperation::Keep, StencilOperation::Keep,
                                         StencilOperation::Keep},
                  false},
        StateCase{"AStencilTestAgainstTheClearedValuePasses", false, std::nullopt,
                  platform::StencilState{0, CompareFunction::Equal, StencilOperation::Replace, StencilOperation::Keep,
                                         StencilOperation::Keep},
                  true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
