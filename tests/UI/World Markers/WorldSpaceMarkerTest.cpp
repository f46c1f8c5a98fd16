#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "UI/World Markers/WorldMarkersController.h"
#include "UI/World Markers/WorldSpaceMarker.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "support/UiLevel.h"

using ::testing::IsEmpty;

namespace {

// The player and the main camera stand at the origin looking along +z; the camera's view is
// 800 x 600 pixels with a vertical opening of 90 degrees, the canvas 1600 x 1200, a marker's
// rectangle 40 x 20 at a scene scale of 1.
class WorldSpaceMarkerTest : public UiLevelTest {
 protected:
  void SetUp() override {
    UiLevelTest::SetUp();
    LoadLevel({.gamePanelActive = true});
    target = &engine.CreateObject("Target");
  }

  void Mark(const platform::Vector3& at, float limit = 0.0f) {
    target->GetTransform().SetPosition(at);
    markersController->ShowMarker(target->GetTransform(), WorldMarkerType::DefaultTarget, limit);
  }
  // The first marker of the pool, the one every test here binds.
  platform::UiRect& Rect() { return *markers[0]->Owner().Find<platform::UiRect>(); }
  bool ViewShown() const { return markerViews[0]->ActiveSelf(); }

  platform::SceneObject* target = nullptr;
};

struct WindowCase {
  float limit;
  float distance;
  bool shown;
};

class MarkerWindowTest : public WorldSpaceMarkerTest, public ::testing::WithParamInterface<WindowCase> {};

// 2.5 m itself shows the view, the limit itself hides it; no limit shows any distance from 2.5 m.
TEST_P(MarkerWindowTest, TheViewShowsOnlyInsideTheDistanceWindow) {
  Mark({0.0f, 0.0f, GetParam().distance}, GetParam().limit);
  Frames(1);
  EXPECT_EQ(ViewShown(), GetParam().shown);
  EXPECT_TRUE(markers[0]->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Distances, MarkerWindowTest,
                         ::testing::Values(WindowCase{10.0f, 2.4f, false}, WindowCase{10.0f, 2.5f, true},
                                           WindowCase{10.0f, 9.99f, true}, WindowCase{10.0f, 10.0f, false},
                                           WindowCase{10.0f, 50.0f, false}, WindowCase{0.0f, 2.4f, false},
                                           WindowCase{0.0f, 2.5f, true}, WindowCase{0.0f, 5000.0f, true},
                                           WindowCase{-3.0f, 5000.0f, true}));

struct ScaleCase {
  float distance;
  float scale;
  const char* text;
};

class MarkerScaleTest : public WorldSpaceMarkerTest, public ::testing::WithParamInterface<ScaleCase> {};

// The distance scale stays at 0.5 up to 2.5 + 200 m and reaches 1 at 2.5 + 400 m; the label
// counts whole metres, rounded up, also while the view is hidden.
TEST_P(MarkerScaleTest, TheMarkerGrowsWithDistanceAndShowsItInWholeMetres) {
  Mark({0.0f, 0.0f, GetParam().distance});
  Frames(1);
  const platform::Vector3 scale = Rect().LocalScale();
  EXPECT_FLOAT_EQ(scale.x, GetParam().scale);
  EXPECT_FLOAT_EQ(scale.y, GetParam().scale);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);
  EXPECT_EQ(markerTexts[0]->Text(), GetParam().text);
  // The look's own scale sits on the view and is left alone.
  EXPECT_FLOAT_EQ(markerViews[0]->GetTransform().LocalScale().x, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Distances, MarkerScaleTest,
                         ::testing::Values(ScaleCase{1.2f, 0.5f, "2m"}, ScaleCase{12.0f, 0.5f, "12m"},
                                           ScaleCase{12.2f, 0.5f, "13m"}, ScaleCase{100.0f, 0.5f, "100m"},
                                           ScaleCase{202.5f, 0.5f, "203m"}, ScaleCase{302.5f, 0.75f, "303m"},
                                           ScaleCase{402.5f, 1.0f, "403m"}, ScaleCase{500.0f, 1.0f, "500m"}));

struct PlaceCase {
  const char* name;
  platform::Vector3 target;
  platform::Vector2 position;
};

class MarkerPlaceTest : public WorldSpaceMarkerTest, public ::testing::WithParamInterface<PlaceCase> {};

// Camera pixels scale to canvas units; behind the camera the projection is mirrored before the
// scaling and the clamp, and the result stays inside the canvas by half the marker's size.
TEST_P(MarkerPlaceTest, TheMarkerSitsAtTheTargetsPlaceOnTheCanvas) {
  Mark(GetParam().target);
  Frames(1);
  const platform::Vector2 at = Rect().AnchoredPosition();
  EXPECT_NEAR(at.x, GetParam().position.x, 1e-2f);
  EXPECT_NEAR(at.y, GetParam().position.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MarkerPlaceTest,
    ::testing::Values(PlaceCase{"Ahead", {0.0f, 0.0f, 10.0f}, {800.0f, 600.0f}},
                      PlaceCase{"AheadRightAndUp", {10.0f, 5.0f, 10.0f}, {1400.0f, 900.0f}},
                      PlaceCase{"BehindAndFarRight", {30.0f, 0.0f, -10.0f}, {1000.0f, 10.0f}},
                      PlaceCase{"BehindFarLeftAndHigh", {-20.0f, 15.0f, -10.0f}, {20.0f, 300.0f}},
                      PlaceCase{"StraightBehind", {0.0f, 0.0f, -10.0f}, {20.0f, 10.0f}},
                      PlaceCase{"FarRight", {100.0f, 0.0f, 10.0f}, {1580.0f, 600.0f}},
                      PlaceCase{"FarUp", {0.0f, 100.0f, 10.0f}, {800.0f, 1190.0f}}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

// The inset uses the scale that the marker was drawn at, the one set in the previous frame.
TEST_F(WorldSpaceMarkerTest, TheEdgeInsetFollowsTheScaleOfThePreviousFrame) {
  Mark({100.0f, 100.0f, 10.0f});
  Frames(1);
  EXPECT_EQ(Rect().AnchoredPosition(), platform::Vector2(1580.0f, 1190.0f));
  Frames(1);
  EXPECT_EQ(Rect().AnchoredPosition(), platform::Vector2(1590.0f, 1195.0f));
}

TEST_F(WorldSpaceMarkerTest, MarkersFollowTheirTargetsOnThePausedMenu) {
  Mark({0.0f, 0.0f, 10.0f});
  Frames(1);
  ASSERT_EQ(platform::Time::TimeScale(), 0.0f);
  target->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
  Frames(1);
  EXPECT_EQ(markerTexts[0]->Text(), "20m");
  EXPECT_TRUE(ViewShown());
}

TEST_F(WorldSpaceMarkerTest, ADestroyedTargetFreesItsMarkerForTheNextOne) {
  Mark({0.0f, 0.0f, 10.0f});
  Frames(1);
  engine.Destroy(*target);
  Frames(1);
  EXPECT_FALSE(markers[0]->IsActive());
  EXPECT_FALSE(ViewShown());
  auto& next = engine.CreateObject("Next");
  markersController->ShowMarker(next.GetTransform(), WorldMarkerType::DefaultTarget, 0.0f);
  EXPECT_EQ(markers[0]->Target(), &next.GetTransform());
  EXPECT_FALSE(markers[1]->IsActive());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A camera switched off is dropped at once for the main camera of that moment.
TEST_F(WorldSpaceMarkerTest, TheMarkerFollowsTheMainCameraWhenTheCachedOneIsSwitchedOff) {
  auto& rear = engine.CreateObject("Rear Camera").AddComponent<platform::Camera>();
  rear.SetMain(true);
  rear.SetPixelSize(kPixelWidth, kPixelHeight);
  rear.SetFieldOfView(90.0f);
  rear.OwnTransform().SetRotation(platform::EulerRotation({0.0f, 180.0f, 0.0f}));
  Mark({-20.0f, 15.0f, 10.0f});
  Frames(1);
  EXPECT_NEAR(Rect().AnchoredPosition().x, 20.0f, 1e-2f);
  EXPECT_NEAR(Rect().AnchoredPosition().y, 1190.0f, 1e-2f);
  camera->SetEnabled(false);
  Frames(1);
  // Behind the rear camera: mirrored into the canvas.
  EXPECT_NEAR(Rect().AnchoredPosition().x, 400.0f, 1e-2f);
  EXPECT_NEAR(Rect().AnchoredPosition().y, 300.0f, 1e-2f);
}

}  // namespace
