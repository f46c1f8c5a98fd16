/*
 * Checks what a canvas looks like once CanvasDrawList::Gather has copied it from the scene into a
 * RenderFrame: the items with their order, places, clips and colours, and the canvas's size. The
 * fixture builds a small scene, a test alters it, gathers, and reads frame.Canvas(). Items come
 * parent first, then its children, then its next sibling, and the tests index them by that order.
 * The scaler tests also set the static screen size, which fixes how many units the canvas
 * measures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasScaler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "support/EngineTest.h"

using platform::CanvasDraw;
using platform::Vector2;

namespace {

// A 1920 by 1080 canvas holding a half-filled icon, a plain label and a rich-text label.
class CanvasDrawListTest : public EngineTest {
 protected:
  // The icon is given this sprite's address, while the gathered item carries its Id, which the
  // frame's assets turn back into the picture and its name.
  platform::Sprite key{"Key", Vector2(64.0f)};
  platform::UiImage* icon = nullptr;
  platform::UiText* label = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::CanvasDrawList list;
  platform::RenderFrame frame;

  // The order of creation matters: the tests expect the icon as item 0, the label as item 1 and
  // the rich-text title as item 2. The icon's anchors are left unset, so its position counts from
  // the canvas's lower-left corner.
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](platform::Engine& e) {
      canvas = &e.CreateObject("Canvas");
      canvas->AddComponent<platform::UiRect>().SetSize({1920.0f, 1080.0f});
      canvas->AddComponent<platform::UiCanvas>();
      platform::SceneObject& image = e.CreateObject("Icon", &canvas->GetTransform());
      auto& rect = image.AddComponent<platform::UiRect>();
      rect.SetAnchoredPosition({100.0f, 200.0f});
      rect.SetSize({50.0f, 40.0f});
      icon = &image.AddComponent<platform::UiImage>();
      icon->SetSprite(&key);
      icon->SetColor(platform::Color(1.0f, 0.5f, 0.0f, 1.0f));
      icon->SetFillAmount(0.5f);
      label = &e.CreateObject("Label", &canvas->GetTransform()).AddComponent<platform::UiText>();
      label->SetText("Key");
      e.CreateObject("Title", &canvas->GetTransform()).AddComponent<platform::UiRichText>().SetText("<b>Door</b>");
    });
  }
};

TEST_F(CanvasDrawListTest, CopiesWhatTheCanvasShowsIntoTheFrameSoLaterChangesLeaveItAsGathered) {
  ASSERT_TRUE(list.Gather(engine, frame));
  // From here on the scene differs from what was gathered, and then is gone altogether. An item
  // that referred to the label's string or the icon's colour, and did not copy them, would show
  // the new values or read destroyed objects.
  label->SetText("Door");
  icon->SetColor(platform::Color(0.0f));
  engine.UnloadScene();

  const platform::CanvasFrame& drawn = frame.Canvas();
  EXPECT_EQ(drawn.Size(), Vector2(1920.0f, 1080.0f));
  ASSERT_EQ(drawn.Items().size(), 3u);
  const CanvasDraw& image = drawn.Items()[0];
  EXPECT_EQ(image.kind, CanvasDraw::Kind::Image);
  EXPECT_EQ(image.center, Vector2(100.0f, 200.0f)) << "from the canvas's lower-left corner";
  EXPECT_EQ(image.size, Vector2(50.0f, 40.0f));
  EXPECT_EQ(image.color, platform::Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(image.fillAmount, 0.5f);
  EXPECT_EQ(image.sprite, key.Id());
  ASSERT_NE(frame.Assets().Image(key.Id()), nullptr);
  EXPECT_EQ(frame.Assets().Image(key.Id())->name, "Key");

  EXPECT_EQ(drawn.Items()[1].kind, CanvasDraw::Kind::Text);
  EXPECT_EQ(drawn.TextOf(drawn.Items()[1]), "Key");
  EXPECT_FALSE(drawn.Items()[1].rich);
  EXPECT_EQ(drawn.TextOf(drawn.Items()[2]), "<b>Door</b>") << "the tags are the painter's to leave out";
  EXPECT_TRUE(drawn.Items()[2].rich);
}

TEST_F(CanvasDrawListTest, WithoutAnActiveCanvasTheFramesCanvasIsEmpty) {
  // This first gather fills the frame, so the second has to empty it and not merely return false;
  // otherwise the old items would still be drawn.
  ASSERT_TRUE(list.Gather(engine, frame));
  canvas->SetActive(false);
  EXPECT_FALSE(list.Gather(engine, frame));
  EXPECT_EQ(frame.Canvas().Size(), Vector2(0.0f));
  EXPECT_TRUE(frame.Canvas().Items().empty());
}

// Anchors are shares of the parent's size. The drawn size is the span between the anchors plus
// `size`, and the drawn centre is the middle of the anchors plus `position`. With a margin all
// round: 1920 - 40 gives 1880 and 1080 - 20 gives 1060, around (960, 540).
struct AnchorCase {
  const char* name;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 position;
  Vector2 size;
  Vector2 drawnCenter;
  Vector2 drawnSize;
};

class Anchors : public CanvasDrawListTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceARectangleInItsParentsRectangle) {
  const AnchorCase& c = GetParam();
  // Reuses the fixture's icon and sets all of anchors, position and size, so nothing from SetUp
  // shows through in the results.
  auto& rect = *icon->Owner().Find<platform::UiRect>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetAnchoredPosition(c.position);
  rect.SetSize(c.size);
  ASSERT_TRUE(list.Gather(engine, frame));
  const CanvasDraw& image = frame.Canvas().Items()[0];
  EXPECT_EQ(image.center, c.drawnCenter);
  EXPECT_EQ(image.size, c.drawnSize);
}

// On the 1920 by 1080 canvas.
INSTANTIATE_TEST_SUITE_P(
    OnTheCanvas, Anchors,
    ::testing::Values(AnchorCase{"AtTheLowerLeftCornerUnlessSet", {0, 0}, {0, 0}, {100, 200}, {50, 40}, {100, 200}, {50, 40}},
                      AnchorCase{"ByTheUpperRightCorner", {1, 1}, {1, 1}, {-100, -60}, {160, 60}, {1820, 1020}, {160, 60}},
                      AnchorCase{"ByTheCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {300, 80}, {960, 500}, {300, 80}},
                      AnchorCase{"StretchedOverTheWholeParent", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {960, 540}, {1920, 1080}},
                      AnchorCase{"StretchedWithAMarginAllRound", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {960, 540}, {1880, 1060}},
                      AnchorCase{"StretchedAlongTheBottom", {0, 0}, {1, 0}, {0, 100}, {0, 200}, {960, 100}, {1920, 200}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasDrawListTest, AChildIsPlacedByItsAnchorsInItsParentsRectangleNotTheCanvas) {
  auto& panelRect = *icon->Owner().Find<platform::UiRect>();
  panelRect.SetAnchoredPosition({500.0f, 300.0f});
  panelRect.SetSize({200.0f, 100.0f});
  // A child of the icon follows it directly in the items, ahead of the label, hence index 1 below.
  // Measured against the canvas instead of the panel, the dot would land at (1910, 1075).
  platform::SceneObject& child = engine.CreateObject("Corner Dot", &icon->OwnTransform());
  auto& rect = child.AddComponent<platform::UiRect>();
  rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.SetAnchoredPosition({-10.0f, -5.0f});
  rect.SetSize({4.0f, 4.0f});
  child.AddComponent<platform::UiImage>();
  ASSERT_TRUE(list.Gather(engine, frame));
  // The panel's upper-right corner is (600, 350).
  EXPECT_EQ(frame.Canvas().Items()[1].center, Vector2(590.0f, 345.0f));
}

TEST_F(CanvasDrawListTest, AMaskClipsWhatLiesBelowItToItsRectangleButNotItselfOrItsSiblings) {
  auto& maskRect = *icon->Owner().Find<platform::UiRect>();
  // The outer mask spans (400, 250) to (600, 350): half of 200 by 100 on either side of (500,
  // 300).
  maskRect.SetAnchoredPosition({500.0f, 300.0f});
  maskRect.SetSize({200.0f, 100.0f});
  icon->Owner().AddComponent<platform::UiMask>();
  platform::SceneObject& inner = engine.CreateObject("Inner", &icon->OwnTransform());
  inner.AddComponent<platform::UiRect>().SetAnchoredPosition({150.0f, 50.0f});
  inner.AddComponent<platform::UiImage>();
  platform::SceneObject& innermost = engine.CreateObject("Innermost", &inner.GetTransform());
  auto& innermostRect = innermost.AddComponent<platform::UiRect>();
  innermostRect.SetAnchoredPosition({50.0f, 90.0f});
  innermostRect.SetSize({40.0f, 40.0f});
  // This object has a mask but no image, so it narrows the clip of what lies below it without
  // adding an item.
  innermost.AddComponent<platform::UiMask>();
  platform::SceneObject& deepest = engine.CreateObject("Deepest", &innermost.GetTransform());
  deepest.AddComponent<platform::UiRect>();
  deepest.AddComponent<platform::UiImage>();
  ASSERT_TRUE(list.Gather(engine, frame));

  const auto items = frame.Canvas().Items();
  // The icon, Inner, Deepest, the label and the title, in that order.
  ASSERT_EQ(items.size(), 5u);
  // A default clip stands for no clipping, which is what items outside the masks must carry.
  const platform::CanvasClip unbounded;
  EXPECT_EQ(items[0].clip.min, unbounded.min) << "the mask's own image";
  EXPECT_EQ(items[0].clip.max, unbounded.max);
  EXPECT_EQ(items[1].clip.min, Vector2(400.0f, 250.0f)) << "an image below the mask";
  EXPECT_EQ(items[1].clip.max, Vector2(600.0f, 350.0f));
  // The inner mask spans (530, 320) to (570, 360), from its parent's lower-left corner at (500, 250);
  // the outer one ends at y 350.
  EXPECT_EQ(items[2].clip.min, Vector2(530.0f, 320.0f)) << "two masks clip to their overlap";
  EXPECT_EQ(items[2].clip.max, Vector2(570.0f, 350.0f));
  EXPECT_EQ(items[3].clip.max, unbounded.max) << "a sibling of the mask";
}

// The canvas's scaler against the screen's size, which a test sets and puts back.
class CanvasScalerTest : public CanvasDrawListTest {
 protected:
  void TearDown() override {
    // SetSize is static, so the size would carry over into later tests. TearDown also runs after a
    // failed ASSERT, which a line at the end of a test would not.
    platform::Screen::SetSize(1920, 1080);
    CanvasDrawListTest::TearDown();
  }
  // Adds a new scaler on each call, so a test calls it once and keeps the reference if it needs
  // more than the match.
  platform::UiCanvasScaler& Scaler(float match) {
    auto& scaler = canvas->AddComponent<platform::UiCanvasScaler>();
    scaler.SetMatch(match);
    return scaler;
  }
};

// `canvas` is the screen divided by the scale. With a match of 0 the scale is width / 1920, with 1
// it is height / 1080, and between them the two are blended as powers. For 1440 by 1080 at match 0
// the scale is 0.75, giving 1920 by 1440.
struct ScaleCase {
  const char* name;
  Vector2 screen;
  float match;
  Vector2 canvas;
};

class CanvasScaling : public CanvasScalerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, SizesTheCanvasForTheScreenBeforeItIsGathered) {
  const ScaleCase& c = GetParam();
  Scaler(c.match);
  // Set after the scaler was created, so a fit made at creation is out of date and Gather has to
  // size the canvas again.
  platform::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  ASSERT_TRUE(list.Gather(engine, frame));
  // The halfway rows are rounded to a tenth of a unit, hence the tolerance.
  EXPECT_NEAR(frame.Canvas().Size().x, c.canvas.x, 0.5f);
  EXPECT_NEAR(frame.Canvas().Size().y, c.canvas.y, 0.5f);
  EXPECT_NEAR(canvas->Find<platform::UiCanvas>()->Width(), c.canvas.x, 0.5f) << "what the markers read";
}

// Against the reference of 1920 by 1080. 4:3 halfway: the scale is the square root of 0.75,
// 0.8660; 21:9 halfway: the square root of 4/3, 1.1547; 1280 by 400 halfway: the square root of
// 2/3 times 10/27, 0.4969.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{"TheReferenceScreen", {1920, 1080}, 0.5f, {1920, 1080}},
                      ScaleCase{"HalfTheReferenceFollowingTheWidth", {960, 540}, 0.0f, {1920, 1080}},
                      ScaleCase{"FourByThreeFollowingTheWidth", {1440, 1080}, 0.0f, {1920, 1440}},
                      ScaleCase{"FourByThreeFollowingTheHeight", {1440, 1080}, 1.0f, {1440, 1080}},
                      ScaleCase{"FourByThreeHalfway", {1440, 1080}, 0.5f, {1662.8f, 1247.1f}},
                      ScaleCase{"TwentyOneByNineHalfway", {2560, 1080}, 0.5f, {2217.0f, 935.3f}},
                      ScaleCase{"LowAndWideHalfway", {1280, 400}, 0.5f, {2575.9f, 805.0f}},
                      ScaleCase{"AMatchAboveOneFollowsTheHeight", {1440, 1080}, 3.0f, {1440, 1080}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasScalerTest, FitsAtCreationSoTheFirstFrameAlreadyReadsTheScaledCanvas) {
  // The size must be in place before the scaler is added, since no frame is gathered here: adding
  // it has to do the fitting. The scale is 1440 / 1920 = 0.75, and 1080 / 0.75 gives the height of
  // 1440.
  platform::Screen::SetSize(1440, 1080);
  canvas->AddComponent<platform::UiCanvasScaler>();  // following the width by default
  EXPECT_EQ(canvas->Find<platform::UiCanvas>()->Height(), 1440.0f);
}

TEST_F(CanvasScalerTest, CreatedDisabledLeavesTheCanvasAsTheSceneSizedIt) {
  platform::Screen::SetSize(1440, 1080);
  // Made and disabled before it is attached, because AddComponent would already have fitted the
  // canvas, as the test above shows.
  auto scaler = std::make_unique<platform::UiCanvasScaler>();
  scaler->SetEnabled(false);
  canvas->Attach(std::move(scaler));
  EXPECT_EQ(canvas->Find<platform::UiCanvas>()->Height(), 1080.0f);
}

TEST_F(CanvasScalerTest, WhileDisabledLeavesTheCanvasAsTheSceneSizedIt) {
  // A match of 1 on the 1440 by 1080 screen would make the canvas 1440 wide, so the unchanged 1920
  // shows that the disabled scaler did nothing.
  Scaler(1.0f).SetEnabled(false);
  platform::Screen::SetSize(1440, 1080);
  ASSERT_TRUE(list.Gather(engine, frame));
  EXPECT_EQ(frame.Canvas().Size(), Vector2(1920.0f, 1080.0f));
}

}  // namespace
