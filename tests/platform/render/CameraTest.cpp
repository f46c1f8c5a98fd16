/*
 * Checks how a camera maps world points to pixels, how it limits its settings, and which camera
 * counts as the main one. The projection tests share a 90-degree, 200 x 100 view, so expected
 * pixels can be worked out by hand, with the depth along the view direction returned as z. The
 * main-camera tests switch cameras on and off and ask for the main one again after each change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"

using platform::Camera;
using platform::Vector3;

namespace {

class Cameras : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([](platform::Engine&) {});
  }

  Camera& Make(const std::string& name, bool main) {
    Camera& camera = engine.CreateObject(name).AddComponent<Camera>();
    camera.SetMain(main);
    return camera;
  }

  // Turns a missing main camera into the text "none", so tests can compare names without handling
  // a null pointer.
  static std::string MainName() {
    Camera* main = Camera::MainCamera();
    return main ? main->Owner().Name() : "none";
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(Cameras, ProjectsPointsInFrontFromTheLowerLeftCornerInPixels) {
  // A 90-degree opening on a 200 x 100 view: at depth d the view spans 2d up and 4d across.
  Camera& camera = Make("Eye", true);
  camera.SetFieldOfView(90.0f);
  camera.SetPixelSize(200, 100);
  // At depth 10 the view reaches 20 to each side and 10 up and down, so (20, 10, 10) lands on the
  // corner (200, 100). The point at x = 60 is three half-widths out: 100 + 3 * 100 = 400, since
  // results are not clamped to the view.
  struct Case {
    Vector3 world, expected;
  } cases[] = {
      {Vector3(0, 0, 10), Vector3(100, 50, 10)},   {Vector3(20, 10, 10), Vector3(200, 100, 10)},
      {Vector3(-10, -5, 10), Vector3(50, 25, 10)}, {Vector3(2, 1, 1), Vector3(200, 100, 1)},
      {Vector3(60, 0, 10), Vector3(400, 50, 10)},  // beyond the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
    ExpectNear(camera.ProjectToScreen(c.world), c.expected);
  }
}

TEST_F(Cameras, PointsBehindHaveANegativeDepthAndMirroredCoordinates) {
  Camera& camera = Make("Eye", true);
  camera.SetFieldOfView(90.0f);
  camera.SetPixelSize(200, 100);
  // Dividing by the negative depth flips both offsets: 10 / -20 of a half-width gives 100 - 50 =
  // 50, and 5 / -10 of a half-height gives 50 - 25 = 25.
  ExpectNear(camera.ProjectToScreen(Vector3(10, 5, -10)), Vector3(50, 25, -10));
  ExpectNear(camera.ProjectToScreen(Vector3(0, 0, -3)), Vector3(100, 50, -3));
  // Depth is zero here, so a plain perspective division would give infinity or NaN.
  const Vector3 inPlane = camera.ProjectToScreen(Vector3(1, 1, 0));
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y)) << "a point in the camera's plane stays finite";
  EXPECT_EQ(inPlane.z, 0.0f);
}

TEST_F(Cameras, ProjectsFromItsOwnPositionAndFacing) {
  Camera& camera = Make("Eye", true);
  camera.SetFieldOfView(90.0f);
  camera.SetPixelSize(200, 100);
  camera.OwnTransform().SetPosition(Vector3(5, 0, 0));
  camera.OwnTransform().SetRotation(platform::AxisAngleRotation(Vector3(0, 1, 0), 90.0f));  // facing +x
  ExpectNear(camera.ProjectToScreen(Vector3(15, 0, 0)), Vector3(100, 50, 10));
  // Relative to the camera the point is 10 ahead and 10 to the right, half of the 20 visible at
  // that depth, hence 100 + 50 = 150.
  ExpectNear(camera.ProjectToScreen(Vector3(15, 0, -10)), Vector3(150, 50, 10));  // its right is -z now
  ExpectNear(camera.ProjectToScreen(Vector3(-5, 0, 0)), Vector3(100, 50, -10));
}

TEST_F(Cameras, KeepsItsSettingsInRange) {
  Camera& camera = Make("Eye", true);
  camera.SetFieldOfView(0.0f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
  camera.SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
  // Zero and negative sizes both become one pixel.
  camera.SetPixelSize(0, -4);
  EXPECT_EQ(camera.PixelWidth(), 1);
  EXPECT_EQ(camera.PixelHeight(), 1);
}

TEST_F(Cameras, TheMainCameraIsTheFirstCreatedThatIsActiveEnabledAndMarked) {
  EXPECT_EQ(MainName(), "none");
  Make("Plain", false);
  EXPECT_EQ(MainName(), "none") << "an unmarked camera is never the main one";
  Camera& first = Make("First", true);
  Camera& second = Make("Second", true);
  EXPECT_EQ(MainName(), "First");

  first.SetEnabled(false);
  EXPECT_EQ(MainName(), "Second");
  first.SetEnabled(true);
  EXPECT_EQ(MainName(), "First");
  first.Owner().SetActive(false);
  EXPECT_EQ(MainName(), "Second");
  first.Owner().SetActive(true);
  first.SetMain(false);
  EXPECT_EQ(MainName(), "Second");
  first.SetMain(true);
  EXPECT_EQ(MainName(), "First");

  // The other cameras are untouched, so once a frame has carried out the destruction the choice
  // falls to the next marked one.
  engine.Destroy(first.Owner());
  EXPECT_EQ(MainName(), "First") << "live until the destruction takes effect";
  Frames(1);
  EXPECT_EQ(MainName(), "Second");
  second.SetMain(false);
  EXPECT_EQ(MainName(), "none");
}

TEST_F(Cameras, ACameraFirstActivatedLaterComesLaterInCreationOrder) {
  platform::SceneObject& scanner = engine.CreateObject("Scanner");
  scanner.SetActive(false);
  scanner.AddComponent<Camera>().SetMain(true);
  Make("Player", true);
  EXPECT_EQ(MainName(), "Player");
  // Scanner's object was created before Player's, yet switching it on does not take over: its
  // camera's place in the order dates from its first activation.
  scanner.SetActive(true);
  EXPECT_EQ(MainName(), "Player");
}

}  // namespace
