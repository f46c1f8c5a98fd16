/*
 * Builds small levels, draws them to an image and checks chosen pixels, covering lights, fog,
 * emission, textures, culling, cameras that draw into textures, and screen effects. A level is
 * filled by a function handed to Build, then DrawFrame returns the picture that the test samples.
 * Where a test changes something between frames, it keeps the earlier picture as a copy and
 * compares the two. The table-driven tests take one row of settings together with the result
 * expected of it. Tests that look up a pixel with ProjectToScreen draw a frame beforehand, because
 * the camera gets its size from the window while drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/ImageTexture.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffectProfile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::Light;
using platform::LightKind;
using platform::Material;
using platform::ScreenImage;
using platform::Vector3;

namespace {

// The pixel at the middle of the picture. With the eye at its default place it shows what lies
// straight ahead, which is why many scenes put their subject at x = 0, y = 0.
constexpr int kCenterX = WindowFixture::kWidth / 2;
constexpr int kCenterY = WindowFixture::kHeight / 2;

// Holds the plain materials the scenes share. They are members, so they are still there when
// DrawFrame runs after the Build function has returned.
class SceneRenderTest : public WindowFixture {
 protected:
  // White passes light through unchanged: under an ambient of 0.05 a white wall reads 0.05. The
  // unlit values expected further down rest on this.
  Material white{"White", Color(1.0f)};
  Material red{"Red", Color(1.0f, 0.0f, 0.0f, 1.0f)};
  Material black{"Black", Color(0.0f, 0.0f, 0.0f, 1.0f)};
};

// A wall in front of the camera in a dark level, and a light between them.
struct LightCase {
  // Becomes part of the test's name through the lambda of the suite, so it must be unique in its
  // table and made of letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // Applied to the whole torch object with SetActive, not to the light component.
  bool lightOn;
  LightKind kind;
  float turnDegrees;  // about y: 0 aims a spot at the wall, 180 away from it
  // Whether the wall's middle must be clearly above the ambient level, or must stay at it.
  bool brighter;
};

class TorchLight : public SceneRenderTest, public ::testing::WithParamInterface<LightCase> {};

// One lit or unlit wall per row. The torch stands at z = 2 and the wall's front face at 5 - 0.05 =
// 4.95, so the light has 2.95 to travel and its range of 8 is ample. What decides the result is
// therefore the switch and the aim, not the distance.
TEST_P(TorchLight, LightsTheWallOnlyWhileOnAndAimedAtIt) {
  const LightCase& c = GetParam();
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(0.05f, 0.05f, 0.05f, 1.0f));
    Box(e, "Wall", Vector3(0, 0, 5), Vector3(8, 8, 0.1f), white);
    platform::SceneObject& torch = e.CreateObject("Torch");
    torch.GetTransform().SetLocalPosition(Vector3(0, 0, 2));
    // A turn of 180 about y takes the direction +z to -z, so the spot's cone leaves the wall
    // altogether. A point light shines all round and its rows leave the turn at 0.
    torch.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.turnDegrees), Vector3(0, 1, 0)));
    Light& light = torch.AddComponent<Light>();
    light.SetKind(c.kind);
    light.SetRange(8.0f);
    light.SetSpotAngle(60.0f);
    torch.SetActive(c.lightOn);
  });
  // The ambient set above times the white of the wall. Change one and the other must follow.
  const float unlit = 0.05f;
  const float seen = Brightness(DrawFrame(), kCenterX, kCenterY);
  // Lit means above 0.05 * 4 = 0.2. Unlit means between 0.03 and 0.07, so a faint leak of light
  // fails too, and so does a wall that misses its ambient light.
  if (c.brighter) {
    EXPECT_GT(seen, unlit * 4.0f);
  } else {
    EXPECT_NEAR(seen, unlit, 0.02f);
  }
}

// The two rows without light fail in different ways if broken: PointOff if an inactive object
// still shines, SpotAimedAway if the cone is ignored.
INSTANTIATE_TEST_SUITE_P(Lights, TorchLight,
                         ::testing::Values(LightCase{"PointOff", false, LightKind::Point, 0.0f, false},
                                           LightCase{"PointOn", true, LightKind::Point, 0.0f, true},
                                           LightCase{"SpotAimedAtTheWall", true, LightKind::Spot, 0.0f, true},
                                           LightCase{"SpotAimedAway", true, LightKind::Spot, 180.0f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two torches a unit before a dark wall, one lighting the left of the view, the other the right;
// their range keeps each to its own side.
class TorchesTest : public SceneRenderTest {
 protected:
  // The columns a quarter and three quarters across the picture, where the left and the right
  // torch throw their light.
  static constexpr int kLeftX = kWidth / 4;
  static constexpr int kRightX = kWidth * 3 / 4;
  static constexpr float kUnlit = 0.05f;

  // The wall is 12 wide, from x = -6 to 6, so both torches at -2.6 and 2.6 have wall around their
  // whole patch.
  void Wall(platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(kUnlit, kUnlit, kUnlit, 1.0f));
    Box(e, "Wall", Vector3(0, 0, 5), Vector3(12, 8, 0.1f), white);
  }
  // `turnDegrees` about y: 0 aims a spot at the wall, 180 away from it.
  static platform::SceneObject& Torch(platform::Engine& e, float x, LightKind kind, float turnDegrees = 0.0f) {
    platform::SceneObject& torch = e.CreateObject("Torch");
    // At z = 4 the torch is 0.95 from the wall's front face at 4.95. With a range of 2 its patch
    // has a radius of sqrt(4 - 0.9025), about 1.76, so the left one covers x from -4.36 to -0.84
    // and the right one mirrors it. The patches do not meet; a greater range or a smaller kRight
    // would let one torch light the other's column.
    torch.GetTransform().SetLocalPosition(Vector3(x, 0, 4));
    torch.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(turnDegrees), Vector3(0, 1, 0)));
    Light& light = torch.AddComponent<Light>();
    light.SetKind(kind);
    light.SetRange(2.0f);
    light.SetIntensity(3.0f);
    light.SetSpotAngle(60.0f);
    return torch;
  }
  // Four times the ambient level, 0.2, tells a lit column from an unlit one with room on both
  // sides.
  static bool Lit(const ScreenImage& image, int x) { return Brightness(image, x, kCenterY) > kUnlit * 4.0f; }
  static constexpr float kLeft = -2.6f;
  static constexpr float kRight = 2.6f;
};

// The left torch is made first, so it comes first among the lights.
struct TorchPairCase {
  const char* name;
  LightKind leftKind;
  float leftTurn;
  LightKind rightKind;
  float rightTurn;
  // What the left column must show. As the patches do not overlap, it depends on the left torch
  // alone, and a mix-up of the two lights' settings shows on the wrong side.
  bool leftLit;
  bool rightLit;
};

class TorchPair : public TorchesTest, public ::testing::WithParamInterface<TorchPairCase> {};

// Both torches are in the level in every row. A spot aimed away still takes its place in the list
// of lights, so the rows show whether kind and direction stay with the light they belong to.
TEST_P(TorchPair, EachLightsItsOwnSideAsItsKindAndAimSay) {
  const TorchPairCase& c = GetParam();
  Build([&](platform::Engine& e) {
    Wall(e);
    Torch(e, kLeft, c.leftKind, c.leftTurn);
    Torch(e, kRight, c.rightKind, c.rightTurn);
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_EQ(Lit(image, kLeftX), c.leftLit);
  EXPECT_EQ(Lit(image, kRightX), c.rightLit);
}

// The mixed rows come in both orders. If the kind or the aim of one light were used for the other,
// one order might pass by chance, but the opposite one would not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TorchPair,
    ::testing::Values(TorchPairCase{"TwoPoints", LightKind::Point, 0, LightKind::Point, 0, true, true},
                      TorchPairCase{"APointThenASpotAimedAway", LightKind::Point, 0, LightKind::Spot, 180, true, false},
                      TorchPairCase{"ASpotAimedAwayThenAPoint", LightKind::Spot, 180, LightKind::Point, 0, false, true},
                      TorchPairCase{"ASpotAimedAtItThenOneAimedAway", LightKind::Spot, 0, LightKind::Spot, 180, true, false},
                      TorchPairCase{"ASpotAimedAwayThenOneAimedAtIt", LightKind::Spot, 180, LightKind::Spot, 0, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

// Changes the lights between frames without building the level again: left alone, then both, then
// right alone. Each state must show in the very next picture.
TEST_F(TorchesTest, TorchesSwitchedOnAndOffLightTheWallFromTheNextFrame) {
  // Set inside the Build function and used after it, to reach the two objects once the level
  // stands.
  platform::SceneObject* left = nullptr;
  platform::SceneObject* right = nullptr;
  Build([&](platform::Engine& e) {
    Wall(e);
    left = &Torch(e, kLeft, LightKind::Point);
    right = &Torch(e, kRight, LightKind::Spot);
    right->SetActive(false);
  });
  // Taken by value, so that drawing the next frame cannot alter it. The last picture can be a
  // reference, since no frame follows it.
  const ScreenImage one = DrawFrame();
  right->SetActive(true);
  const ScreenImage both = DrawFrame();
  // With the left torch off, the right one moves from second to first among the active lights, and
  // from then on its spot settings must be found at that place.
  left->SetActive(false);
  const ScreenImage& rightOnly = DrawFrame();
  EXPECT_TRUE(Lit(one, kLeftX));
  EXPECT_FALSE(Lit(one, kRightX));
  EXPECT_TRUE(Lit(both, kLeftX));
  EXPECT_TRUE(Lit(both, kRightX));
  EXPECT_FALSE(Lit(rightOnly, kLeftX));
  EXPECT_TRUE(Lit(rightOnly, kRightX)) << "the spot, now the only light, still lights its side";
}

// Lights made before the torch come first: short ones at the camera, which reach no wall, or ones
// that reach the wall only at its far right, far from the torch's patch on the left.
struct LightLimitCase {
  const char* name;
  // Lights of range 1 left at the place where a new object starts. They count towards the frame's
  // lights but not towards the wall's, whose front face is 4.95 away.
  int shortLightsBefore;
  // Lights that do reach the wall and so count towards both limits.
  int wallLightsBefore;
  bool torchLights;
};

class LightLimit : public TorchesTest, public ::testing::WithParamInterface<LightLimitCase> {};

// Two limits are told apart by where the torch falls in the order of making: eight lights for one
// surface, thirty-two for one frame. The torch is made last, so the lights before it decide
// whether it still gets a place.
TEST_P(LightLimit, ASurfaceTakesTheFirstEightLightsThatReachItOfTheFramesFirstThirtyTwo) {
  const LightLimitCase& c = GetParam();
  Build([&](platform::Engine& e) {
    Wall(e);
    for (int i = 0; i < c.shortLightsBefore; ++i) {
      e.CreateObject("Short Light").AddComponent<Light>().SetRange(1.0f);
    }
    for (int i = 0; i < c.wallLightsBefore; ++i) {
      platform::SceneObject& light = e.CreateObject("Wall Light");
      // 0.05 before the wall's front face, so a range of 0.5 gives a patch from about x = 5 to 6.
      // It takes one of the wall's places without brightening the column at the left torch, which
      // would hide the loss of the torch.
      light.GetTransform().SetLocalPosition(Vector3(5.5f, 0, 4.9f));
      light.AddComponent<Light>().SetRange(0.5f);
    }
    // Must come after both loops: the counts in the table are the number of lights ahead of it.
    Torch(e, kLeft, LightKind::Point);
  });
  EXPECT_EQ(Lit(DrawFrame(), kLeftX), c.torchLights);
}

// Each limit is tried on both sides of its edge: 7 or 8 wall lights before the torch, 31 or 32
// lights in the frame. The row with 20 and 7 makes the torch the 28th light of the frame but the
// 8th to reach the wall, so it shines only if short lights are left out of the wall's eight.
INSTANTIATE_TEST_SUITE_P(Limit, LightLimit,
                         ::testing::Values(LightLimitCase{"TheTorchIsTheEighthToReachTheWall", 0, 7, true},
                                           LightLimitCase{"TheTorchIsTheNinthToReachTheWall", 0, 8, false},
                                           LightLimitCase{"LightsReachingNoWallTakeNoPlace", 20, 7, true},
                                           LightLimitCase{"TheTorchIsTheThirtySecondOfTheFrame", 31, 0, true},
                                           LightLimitCase{"TheTorchIsTheThirtyThirdOfTheFrame", 32, 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A surface takes the lights whose range reaches some of it, however far its centre lies, and
// only those. The left torch stands before the left of the view, the right one before the right.
struct LightReachCase {
  const char* name;
  Vector3 wallCentre;
  Vector3 wallSize;
  // Turns the wall about its own centre, after its size is applied.
  float wallTurnDegrees;  // about y
  bool leftLit;
  bool rightLit;
};

class LightReach : public TorchesTest, public ::testing::WithParamInterface<LightReachCase> {};

// Has the left torch alone, so the right column is a control: it must stay dark in every row,
// whatever the wall's shape.
TEST_P(LightReach, LightsTheWallWhereItsRangeReaches) {
  const LightReachCase& c = GetParam();
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(kUnlit, kUnlit, kUnlit, 1.0f));
    Box(e, "Wall", c.wallCentre, c.wallSize, white)
        .GetTransform()
        .SetLocalRotation(glm::angleAxis(glm::radians(c.wallTurnDegrees), Vector3(0, 1, 0)));
    Torch(e, kLeft, LightKind::Point);
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_EQ(Lit(image, kLeftX), c.leftLit);
  EXPECT_EQ(Lit(image, kRightX), c.rightLit);
}

// A wall centred at x = 16 and 40 wide starts at x = -4, so the torch at -2.6 reaches it though
// its centre is over 18 away. The turned wall covers the same stretch, but only once its rotation
// is counted: unturned it would lie around x = 16. In the last row the front face is at 6.95,
// which is 2.95 from the torch and beyond its range of 2.
INSTANTIATE_TEST_SUITE_P(
    Walls, LightReach,
    ::testing::Values(LightReachCase{"AcrossTheView", Vector3(0, 0, 5), Vector3(12, 8, 0.1f), 0, true, false},
                      LightReachCase{"CentredFarToTheRight", Vector3(16, 0, 5), Vector3(40, 8, 0.1f), 0, true, false},
                      LightReachCase{"TurnedToRunAcrossTheView", Vector3(16, 0, 5), Vector3(0.1f, 8, 40), 90, true, false},
                      LightReachCase{"BeyondTheRange", Vector3(0, 0, 7), Vector3(12, 8, 0.1f), 0, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Two walls side by side, each in the range of its own torch alone: each takes its own light.
TEST_F(TorchesTest, WallsInTheRangeOfDifferentTorchesTakeEachTheirOwn) {
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(kUnlit, kUnlit, kUnlit, 1.0f));
    Box(e, "Left Wall", Vector3(-3, 0, 5), Vector3(6, 8, 0.1f), white);
    Box(e, "Right Wall", Vector3(3, 0, 5), Vector3(6, 8, 0.1f), white);
    Torch(e, kLeft, LightKind::Point);
    Torch(e, kRight, LightKind::Point);
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_TRUE(Lit(image, kLeftX));
  EXPECT_TRUE(Lit(image, kRightX));
}

// Full ambient light makes both boxes plain white without fog, and the fog has no red. Red
// therefore measures how much of the surface's own colour is left, while blue would be high with
// or without fog on the near box.
TEST_F(SceneRenderTest, FogTurnsFarSurfacesToTheFogColour) {
  Build([&](platform::Engine& e) {
    MainCamera(e);
    auto& lighting = e.CreateObject("Lighting").AddComponent<platform::SceneLighting>();
    lighting.SetAmbient(Color(1.0f));
    lighting.SetFogColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    lighting.SetFogDensity(0.5f);
    Box(e, "Near", Vector3(-1, 0, 1.5f), Vector3(1, 1, 0.1f), white);
    // Wide enough, from x = -34 to 46, to fill the view behind the near box and at the column
    // sampled on the right.
    Box(e, "Far", Vector3(6, 0, 30), Vector3(80, 40, 0.1f), white);
  });
  const ScreenImage& image = DrawFrame();
  // The near box covers x from -1.5 to -0.5, so it is sampled left of the centre and the far one
  // well to the right, clear of it.
  const auto nearColor = image.At(kCenterX - 60, kCenterY);
  const auto farColor = image.At(kCenterX + 100, kCenterY);
  EXPECT_GT(nearColor.r, 0.4f) << "near: mostly its own white";
  EXPECT_LT(farColor.r, 0.05f) << "far: all fog";
  EXPECT_GT(farColor.b, 0.9f);
}

// World points drawn as small boxes land on the pixel that the camera's screen projection gives,
// the projection the world markers use.
TEST_F(SceneRenderTest, DrawnPointsLandWhereTheCameraProjectsThem) {
  const Vector3 points[] = {{0, 0, 6}, {-2.5f, 1.2f, 7}, {3, -1, 9}, {1, 1.5f, 4}};
  platform::Camera* camera = nullptr;
  Build([&](platform::Engine& e) {
    // Moved off the origin and turned below, so that a projection which dropped the camera's
    // position or rotation would miss the boxes.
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
    // Screen points count y from the bottom, image rows from the top. A y from 0 up to 1 falls in
    // the last row, kHeight - 1; without the subtraction points above the centre would be looked
    // for below it.
    const int y = kHeight - 1 - static_cast<int>(std::floor(s.y));
    EXPECT_GT(Brightness(image, x, y, 1), 0.9f) << "point " << p.x << ", " << p.y << ", " << p.z;
  }
  EXPECT_EQ(camera->PixelWidth(), kWidth);
  EXPECT_EQ(camera->PixelHeight(), kHeight);
}

// Surfaces in a level without ambient light or lights, in black fog or none: only what emits
// shows, and the fog does not dim it.
struct EmissionCase {
  const char* name;
  bool emissive;
  // The fog is black, so if it acted on the flame it would darken it.
  float fogDensity;
  // Only red, green and blue are compared, not alpha.
  Color expected;
};

class SurfaceInDarkness : public SceneRenderTest, public ::testing::WithParamInterface<EmissionCase> {};

// Ambient light is black and the level has no lights, so whatever shows at the centre comes from
// the material itself: its own colour if it emits, black if not.
TEST_P(SurfaceInDarkness, ShowsItsOwnColourOnlyWhenItEmits) {
  const EmissionCase& c = GetParam();
  Material flame("Flame", Color(1.0f, 0.6f, 0.2f, 1.0f));
  flame.SetEmissive(c.emissive);
  Build([&](platform::Engine& e) {
    MainCamera(e);
    auto& lighting = e.CreateObject("Lighting").AddComponent<platform::SceneLighting>();
    lighting.SetAmbient(Color(0.0f, 0.0f, 0.0f, 1.0f));
    lighting.SetFogColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    lighting.SetFogDensity(c.fogDensity);
    Box(e, "Flame", Vector3(0, 0, 3), Vector3(2, 2, 0.2f), flame);
  });
  const auto seen = DrawFrame().At(kCenterX, kCenterY);
  EXPECT_NEAR(seen.r, c.expected.r, 0.02f);
  EXPECT_NEAR(seen.g, c.expected.g, 0.02f);
  EXPECT_NEAR(seen.b, c.expected.b, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Darkness, SurfaceInDarkness,
                         ::testing::Values(EmissionCase{"Emissive", true, 0.0f, Color(1.0f, 0.6f, 0.2f, 1.0f)},
                                           EmissionCase{"EmissiveInFog", true, 0.5f, Color(1.0f, 0.6f, 0.2f, 1.0f)},
                                           EmissionCase{"Lit", false, 0.0f, Color(0.0f, 0.0f, 0.0f, 1.0f)}),
                         [](const auto& row) { return std::string(row.param.name); });

// A texture of two columns, red then green, on a box's face of some width in full ambient light:
// the face shows the pair once a unit of its width, so a longer wall repeats it rather than
// stretching it.
struct RepeatCase {
  const char* name;
  float width;
  // Its length sets the number of strips sampled, so it must be twice the width in units: two
  // columns for each showing of the pair.
  std::vector<bool> redColumns;  // left to right, in equal strips across the face
};

class TextureOnABox : public SceneRenderTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TextureOnABox, RepeatsOnceAUnitOfTheFace) {
  const RepeatCase& c = GetParam();
  // Two pixels wide and one high, four bytes each: red, then green.
  platform::ImageTexture pair("Pair", {2, 1, {255, 0, 0, 255, 0, 255, 0, 255}});
  Material painted("Painted");
  painted.SetTexture(&pair);
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(1.0f));
    Box(e, "Wall", Vector3(0, 0, 3), Vector3(c.width, 1, 0.1f), painted);
  });
  // Drawn for the camera's size, which ProjectToScreen needs; the picture looked at is the next
  // one.
  DrawFrame();
  const platform::Camera* camera = platform::Camera::MainCamera();
  const ScreenImage& image = DrawFrame();
  const auto strips = static_cast<float>(c.redColumns.size());
  for (std::size_t i = 0; i < c.redColumns.size(); ++i) {
    // The middle of strip i, away from the borders where neighbouring columns may mix. For a width
    // of 2 and four strips this gives -0.75, -0.25, 0.25 and 0.75; for a width of 1 and two
    // strips, -0.25 and 0.25.
    const float x = -c.width / 2 + c.width * (static_cast<float>(i) + 0.5f) / strips;
    // 2.95 is the front face of a wall 0.1 thick at z = 3. Projecting the centre instead would
    // shift the points slightly towards the middle of the view.
    const Vector3 s = camera->ProjectToScreen(Vector3(x, 0, 2.95f));
    const auto seen = image.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    if (c.redColumns[i]) {
      EXPECT_GT(seen.r, 0.9f) << "strip " << i;
      EXPECT_LT(seen.g, 0.1f) << "strip " << i;
    } else {
      EXPECT_LT(seen.r, 0.1f) << "strip " << i;
      EXPECT_GT(seen.g, 0.9f) << "strip " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, TextureOnABox,
                         ::testing::Values(RepeatCase{"OneUnitShowsThePairOnce", 1.0f, {true, false}},
                                           RepeatCase{"TwoUnitsShowItTwice", 2.0f, {true, false, true, false}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A glTF square, 2 across, facing the camera: glTF puts the image's first (top) row at texture
// coordinate v = 0.
TEST_F(SceneRenderTest, AGltfMeshShowsItsTextureTheWayUpItsCoordinatesSay) {
  TempFolder project;
  SettingsScope scope;
  // Has to be set before the level is built, since the mesh is named by a path relative to the
  // project folder.
  scope.Settings().projectFolder = project.Path();
  const float positions[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
  // One pair for each corner above, in the same order: the two lower corners have v = 1, the two
  // upper ones v = 0.
  const float uvs[] = {0, 1, 1, 1, 1, 0, 0, 0};
  const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
  std::filesystem::create_directories(project / "Assets/Models");
  {
    std::ofstream bin(project / "Assets/Models/Square.bin", std::ios::binary);
    // The three writes must keep this order and these sizes, for the views in the glTF text give
    // them as offsets: 12 floats make 48 bytes from 0, 8 floats make 32 from 48, and 6 short
    // indices make 12 from 80, 92 in total.
    bin.write(reinterpret_cast<const char*>(positions), sizeof positions);
    bin.write(reinterpret_cast<const char*>(uvs), sizeof uvs);
    bin.write(reinterpret_cast<const char*>(indices), sizeof indices);
  }
  std::ofstream(project / "Assets/Models/Square.gltf") << R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2}]}],
    "buffers": [{"uri": "Square.bin", "byteLength": 92}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 32},
                    {"buffer": 0, "byteOffset": 80, "byteLength": 12}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-1, -1, 0], "max": [1, 1, 0]},
      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2"},
      {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}]})";
  // Rows from the bottom, as textures keep them: green below, red on top.
  platform::ImageTexture upright("Upright", {1, 2, {0, 255, 0, 255, 255, 0, 0, 255}});
  Material painted("Painted");
  painted.SetTexture(&upright);
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(1.0f));
    platform::SceneObject& square = e.CreateObject("Square");
    square.GetTransform().SetLocalPosition(Vector3(0, 0, 3));
    auto& renderer = square.AddComponent<platform::MeshRenderer>();
    renderer.SetMesh("Assets/Models/Square.gltf");
    renderer.SetMaterials({platform::Ref<Material>(&painted)});
  });
  const ScreenImage& image = DrawFrame();
  // Image rows count downwards, so the smaller row is the upper one.
  const auto top = image.At(kCenterX, kCenterY - 30);
  const auto bottom = image.At(kCenterX, kCenterY + 30);
  EXPECT_GT(top.r, 0.9f);
  EXPECT_LT(top.g, 0.1f) << "the image's top row at the top";
  EXPECT_GT(bottom.g, 0.9f);
  EXPECT_LT(bottom.r, 0.1f);
}

// A closed see-through box drawn over the background blends its near face alone: the far one is
// turned away and culled.
TEST_F(SceneRenderTest, AHalfSeeThroughBoxBlendsOneFaceOverTheBackground) {
  Material glass("Glass", Color(1.0f, 1.0f, 1.0f, 0.5f));
  Build([&](platform::Engine& e) {
    // The background has full red and no green or blue. Red stays at 1 however many white layers
    // are blended over it, so green and blue carry the test: one layer gives 0.5 * 1 + 0.5 * 0 =
    // 0.5, and a second would give 0.5 + 0.5 * 0.5 = 0.75.
    MainCamera(e).SetBackground(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Lighting(e, Color(1.0f));
    Box(e, "Glass", Vector3(0, 0, 3), Vector3(1.5f), glass);
  });
  const auto seen = DrawFrame().At(kCenterX, kCenterY);
  EXPECT_NEAR(seen.r, 1.0f, 0.02f);
  EXPECT_NEAR(seen.g, 0.5f, 0.03f) << "half white over red; two faces would give 0.75";
  EXPECT_NEAR(seen.b, 0.5f, 0.03f);
}

// Culling keeps what faces the eye, also through a mirroring scale.
TEST_F(SceneRenderTest, ClosedMeshesStayVisibleFromOutsideAlsoWhenMirrored) {
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(1.0f));
    Box(e, "Box", Vector3(-1.2f, 0, 4), Vector3(1), white);
    Box(e, "Mirrored Box", Vector3(1.2f, 0, 4), Vector3(-1, 1, 1), white);
    // Box makes the object with its renderer and material; naming another mesh then turns it into
    // a sphere.
    Box(e, "Sphere", Vector3(0, 1.2f, 4), Vector3(1), white)
        .Find<platform::MeshRenderer>()->SetMesh("Sphere");
  });
  DrawFrame();
  const platform::Camera* camera = platform::Camera::MainCamera();
  const ScreenImage& image = DrawFrame();
  for (const Vector3 p : {Vector3(-1.2f, 0, 4), Vector3(1.2f, 0, 4), Vector3(0, 1.2f, 4)}) {
    const Vector3 s = camera->ProjectToScreen(p);
    EXPECT_GT(Brightness(image, static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y), 1), 0.9f)
        << "at " << p.x << ", " << p.y;
  }
}

// An open plane straight ahead in a dark level, with a light a unit before it or a unit behind it.
struct PlaneSideCase {
  const char* name;
  float turnDegrees;  // about x: -90 turns the plane's front to the eye, 90 its back
  // Done with a negative width, which must change neither the side that is seen nor the side that
  // is lit.
  bool mirrored;
  // The plane stands at z = 5: 4 puts the light on the eye's side, 6 on the far side.
  float lightZ;
  bool lit;
};

class PlaneSide : public SceneRenderTest, public ::testing::WithParamInterface<PlaneSideCase> {};

// An open plane has no far face to stand in for the near one, so both its sides must be drawn, and
// lighting must use the normal of the side that is seen. A light on the far side must then leave
// it at the ambient level.
TEST_P(PlaneSide, ShowsTheSideTheEyeSeesLitByLightsOnThatSide) {
  const PlaneSideCase& c = GetParam();
  constexpr float kUnlit = 0.05f;
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(kUnlit, kUnlit, kUnlit, 1.0f));
    platform::SceneObject& plane = Box(e, "Plane", Vector3(0, 0, 5), Vector3(c.mirrored ? -6.0f : 6.0f, 1, 6), white);
    plane.Find<platform::MeshRenderer>()->SetMesh("Plane");
    // The plane's front looks along +y. A turn of -90 about x takes that to -z, towards the eye,
    // and 90 takes it to +z, away from it.
    plane.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.turnDegrees), Vector3(1, 0, 0)));
    platform::SceneObject& lamp = e.CreateObject("Lamp");
    lamp.GetTransform().SetLocalPosition(Vector3(0, 0, c.lightZ));
    lamp.AddComponent<Light>().SetRange(8.0f);
  });
  const float seen = Brightness(DrawFrame(), kCenterX, kCenterY);
  if (c.lit) {
    // Well above the ambient 0.05, so light that merely grazes the plane or comes through with the
    // wrong strength does not pass.
    EXPECT_GT(seen, 0.6f);
  } else {
    EXPECT_NEAR(seen, kUnlit, 0.02f);
  }
}

// Rows with the light behind guard against the easy mistake of lighting both sides alike; those
// with the back seen guard against using the front's normal for it.
INSTANTIATE_TEST_SUITE_P(Sides, PlaneSide,
                         ::testing::Values(PlaneSideCase{"FrontSeenLightBefore", -90.0f, false, 4.0f, true},
                                           PlaneSideCase{"BackSeenLightBefore", 90.0f, false, 4.0f, true},
                                           PlaneSideCase{"MirroredFrontSeenLightBefore", -90.0f, true, 4.0f, true},
                                           PlaneSideCase{"MirroredBackSeenLightBefore", 90.0f, true, 4.0f, true},
                                           PlaneSideCase{"FrontSeenLightBehind", -90.0f, false, 6.0f, false},
                                           PlaneSideCase{"BackSeenLightBehind", 90.0f, false, 6.0f, false},
                                           PlaneSideCase{"MirroredBackSeenLightBehind", 90.0f, true, 6.0f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Surfaces with a texture and without one take programs of their own; each drawn in turn must
// still be placed by the view and lit by the level's light.
TEST_F(SceneRenderTest, TexturedAndPlainSurfacesDrawnInTurnStandAndAreLitAsEachOther) {
  platform::ImageTexture blue("Blue", {1, 1, {0, 0, 255, 255}});
  Material painted("Painted");
  painted.SetTexture(&blue);
  // Side by side, so that a surface which lost its place would leave its own pixel empty or cover
  // a neighbour's.
  const Vector3 places[] = {{-1.5f, 0, 3}, {0, 0, 3}, {1.5f, 0, 3}};
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(0.05f, 0.05f, 0.05f, 1.0f));
    e.CreateObject("Light").AddComponent<Light>().SetRange(10.0f);
    Box(e, "Left", places[0], Vector3(1, 1, 0.1f), painted);
    // The untextured one stands between two that share a texture, so both changes of program,
    // there and back, are called for when they are drawn in this order.
    Box(e, "Middle", places[1], Vector3(1, 1, 0.1f), red);
    Box(e, "Right", places[2], Vector3(1, 1, 0.1f), painted);
  });
  DrawFrame();
  const platform::Camera* camera = platform::Camera::MainCamera();
  const ScreenImage& image = DrawFrame();
  const auto at = [&](const Vector3& p) {
    // From the centre of a box 0.1 thick to its front face, the part that is seen.
    const Vector3 s = camera->ProjectToScreen(p - Vector3(0, 0, 0.05f));
    return image.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
  };
  // Above 0.4 is far more than the ambient 0.05 could give, so the light must have reached the
  // surface. The low red alongside it shows that the neighbour's colour was not carried over.
  EXPECT_GT(at(places[0]).b, 0.4f) << "lit blue on the left";
  EXPECT_LT(at(places[0]).r, 0.1f);
  EXPECT_GT(at(places[1]).r, 0.4f) << "lit red in the middle";
  EXPECT_LT(at(places[1]).b, 0.1f);
  EXPECT_GT(at(places[2]).b, 0.4f) << "lit blue on the right";
  EXPECT_LT(at(places[2]).r, 0.1f);
}

// The scanner's screen: a material that shows what a camera draws into its texture.
TEST_F(SceneRenderTest, AScreenShowsTheViewOfTheCameraThatDrawsIntoItsTexture) {
  platform::RenderTexture texture("Scanner View", 64, 64);
  Material screen("Screen");
  screen.SetRenderTexture(&texture);
  platform::SceneObject* scanner = nullptr;
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(1.0f));
    Box(e, "Screen", Vector3(0, 0, 3), Vector3(2, 2, 0.05f), screen);
    // A hundred units aside, out of the main view, so red at the centre can have come only by way
    // of the texture.
    Box(e, "Seen Only By The Scanner", Vector3(100, 0, 3), Vector3(4, 4, 0.1f), red);
    scanner = &e.CreateObject("Scanner Camera");
    scanner->GetTransform().SetLocalPosition(Vector3(100, 0, 0));
    // The camera and the material are given the same texture by address, and that is the link
    // between what one draws and the other shows.
    scanner->AddComponent<platform::Camera>().SetTargetTexture(&texture);
  });
  const auto shown = DrawFrame().At(kCenterX, kCenterY);
  EXPECT_GT(shown.r, 0.8f);
  EXPECT_LT(shown.g, 0.2f) << "the screen shows the red box that only the scanner camera sees";
  // Red near the right edge would mean that the scanner's picture had been drawn over the window
  // as well.
  EXPECT_LT(DrawFrame().At(kWidth - 5, kCenterY).r, 0.1f) << "the main view does not show the box";
}

// With no ambient light and no lights, a screen treated as an ordinary surface would be black. Its
// picture has to be shown as it is.
TEST_F(SceneRenderTest, AScreenInADarkLevelShowsItsPictureAtFullBrightness) {
  platform::RenderTexture texture("Scanner View", 64, 64);
  Material screen("Screen");
  screen.SetRenderTexture(&texture);
  Material glowing("Glowing Red", Color(1.0f, 0.0f, 0.0f, 1.0f));
  // The box must emit, or the scanner itself would see it black and the screen would have nothing
  // bright to show.
  glowing.SetEmissive(true);
  Build([&](platform::Engine& e) {
    MainCamera(e);
    Lighting(e, Color(0.0f, 0.0f, 0.0f, 1.0f));
    Box(e, "Screen", Vector3(0, 0, 3), Vector3(2, 2, 0.05f), screen);
    Box(e, "Seen Only By The Scanner", Vector3(100, 0, 3), Vector3(4, 4, 0.1f), glowing);
    platform::SceneObject& scanner = e.CreateObject("Scanner Camera");
    scanner.GetTransform().SetLocalPosition(Vector3(100, 0, 0));
    scanner.AddComponent<platform::Camera>().SetTargetTexture(&texture);
  });
  DrawFrame();
  EXPECT_GT(DrawFrame().At(kCenterX, kCenterY).r, 0.95f) << "not darkened by the level's lighting";
}

// A white bar, right of the centre, on a black wall just behind it (so that all the view lies at
// about one distance), through each screen effect of the camera's profile.
class ScreenEffectsTest : public SceneRenderTest {
 protected:
  // Builds the level for the whole fixture; the tests add their effects afterwards. That works
  // because the camera is given the profile's address, so what is added or changed later counts
  // from the next frame.
  void SetUp() override {
    SceneRenderTest::SetUp();
    Build([&](platform::Engine& e) {
      MainCamera(e).SetEffects(&profile);
      Lighting(e, Color(1.0f));
      // Its left edge is at x = 3.5 and its front face at z = 4.95. The wall's front face at 5.15
      // is only 0.2 farther, so focus hardly differs between them.
      Box(e, "Bar", Vector3(4.5f, 0, 5), Vector3(2, 10, 0.1f), white);
      Box(e, "Wall", Vector3(0, 0, 5.2f), Vector3(40, 40, 0.1f), black);
    });
  }
  // The first column from the left, on the middle row, where red shows.
  static int RedEdge(const ScreenImage& image) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, kCenterY).r > 0.5f) return x;
    }
    return -1;
  }
  platform::ScreenEffectProfile profile{"Main Camera Profile"};
};

// The scene is black and white, so red and blue are equal wherever no effect is at work. The
// greatest gap between them along the middle row measures the split.
TEST_F(ScreenEffectsTest, ChromaticAberrationSplitsColoursOnlyWhileActive) {
  auto& aberration = profile.Add<platform::ChromaticAberration>();
  aberration.SetActive(false);
  // A copy, as it is read again after the next frame has been drawn.
  const ScreenImage plain = DrawFrame();
  aberration.SetActive(true);
  const ScreenImage& split = DrawFrame();
  float plainSplit = 0.0f, effectSplit = 0.0f;
  for (int x = 0; x < kWidth; ++x) {
    plainSplit = std::max(plainSplit, std::abs(plain.At(x, kCenterY).r - plain.At(x, kCenterY).b));
    effectSplit = std::max(effectSplit, std::abs(split.At(x, kCenterY).r - split.At(x, kCenterY).b));
  }
  EXPECT_LT(plainSplit, 0.02f);
  EXPECT_GT(effectSplit, 0.5f) << "red and blue part at the bar's edges";
}

// Measures the bar's left edge before and after the effect. Moving away from the centre means a
// greater column, since the bar lies to the right.
TEST_F(ScreenEffectsTest, LensDistortionBulgesTheViewOut) {
  const int plain = RedEdge(DrawFrame());
  profile.Add<platform::LensDistortion>().SetIntensity(0.4f);
  const int bent = RedEdge(DrawFrame());
  // Also stops the test if RedEdge found nothing and gave -1, which would make the next comparison
  // pass too easily.
  ASSERT_GT(plain, kCenterX);
  EXPECT_GT(bent, plain + 2) << "the bar's edge moves away from the centre";
}

// With every effect off the pass is a plain copy; it must show what the effects pass shows with
// an effect that changes nothing: not flipped, not shifted, opaque where a see-through box lies.
TEST_F(SceneRenderTest, WithEveryEffectOffTheViewShowsAsThroughAnEffectThatChangesNothing) {
  platform::ScreenEffectProfile profile{"Main Camera Profile"};
  Material glass{"Glass", Color(0.2f, 0.4f, 1.0f, 0.5f)};
  Build([&](platform::Engine& e) {
    MainCamera(e).SetEffects(&profile);
    Lighting(e, Color(1.0f));
    Box(e, "Upper Left", Vector3(-2.6f, 1.4f, 5), Vector3(1.5f, 1.5f, 0.1f), white);
    Box(e, "Glass", Vector3(-2.0f, 1.2f, 4), Vector3(1.5f, 1.5f, 0.1f), glass);
    Box(e, "Lower Right", Vector3(3.1f, -1.7f, 6), Vector3(1, 1, 0.1f), red);
  });
  // The profile's one effect is first switched off, which gives the plain copy, then on with an
  // intensity of 0, which sends the picture through the effects pass but bends nothing.
  auto& lens = profile.Add<platform::LensDistortion>();
  lens.SetActive(false);
  const ScreenImage plain = DrawFrame();
  lens.SetActive(true);
  lens.SetIntensity(0.0f);
  const ScreenImage& through = DrawFrame();
  ASSERT_EQ(plain.rgba.size(), through.rgba.size());
  int differing = 0;
  // Adds 1 for each byte that differs, alpha included. The expected count is exactly 0, with no
  // tolerance for rounding.
  for (std::size_t i = 0; i < plain.rgba.size(); ++i) differing += plain.rgba[i] != through.rgba[i];
  EXPECT_EQ(differing, 0);
  // These samples make sure that the equal pictures are not both empty or both upside down. Blue
  // here is 0.5 * 1 + 0.5 * 1 = 1 through the glass.
  EXPECT_GT(plain.At(kWidth / 4, kHeight / 4).b, 0.9f) << "the glass over the white box, upper left";
  EXPECT_GT(plain.At(kWidth * 3 / 4, kHeight * 3 / 4).r, 0.9f) << "the red box, lower right";
  EXPECT_EQ(plain.At(kWidth / 4, kHeight / 4).a, 1.0f) << "the picture is opaque under the glass";
}

// Counts the columns of the middle row that are neither black nor white. A sharp edge gives at
// most one such column, a blurred edge a run of them.
TEST_F(ScreenEffectsTest, DepthOfFieldBlursWhatLiesOffTheFocusDistance) {
  auto& depth = profile.Add<platform::DepthOfField>();
  const auto greys = [](const ScreenImage& image) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) count += image.At(x, kCenterY).r > 0.1f && image.At(x, kCenterY).r < 0.9f;
    return count;
  };
  // The bar's and the wall's front faces, at 4.95 and 5.15, lie close to this distance; the 0.5
  // below puts both far out of focus.
  depth.SetFocusDistance(5.0f);
  const int focused = greys(DrawFrame());
  depth.SetFocusDistance(0.5f);
  const int blurred = greys(DrawFrame());
  // One mixed column is allowed for each of the bar's two edges, as an edge may fall within a
  // pixel.
  EXPECT_LE(focused, 2) << "in focus the bar's edges stay sharp";
  EXPECT_GE(blurred, 4);
}

}  // namespace
