#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UI/Inventory/InventoryItemUI.h"
#include "UI/World Markers/WorldSpaceMarker.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/MeshRenderer.h"
#include "support/DemoWindow.h"

using platform::ScreenImage;

namespace {

constexpr int kW = 960;
constexpr int kH = 540;

class DemoPictures : public DemoWindow {
 protected:
  DemoPictures() : DemoWindow(kW, kH) {}

  void SetUp() override {
    DemoWindow::SetUp();
    // The demo's own timeline up to the pick-up (the light attack stuns the monster on the way),
    // then Tab opens the inventory bar.
    Play(platform::InputTimeline::Parse(R"({"frames": [
      {"frame": 30, "click": ["Start"]}, {"frame": 320, "down": ["Q"]}, {"frame": 321, "up": ["Q"]},
      {"frame": 340, "axes": {"Vertical": 1}}, {"frame": 430, "axes": {"Vertical": 0}},
      {"frame": 440, "down": ["E"]}, {"frame": 441, "up": ["E"]},
      {"frame": 445, "down": ["Tab"]}, {"frame": 446, "up": ["Tab"]}]})"));
  }

  // The pixel of a canvas point (1920 by 1080, from the lower-left).
  static int X(float canvasX) { return static_cast<int>(canvasX / 1920.0f * kW); }
  static int Y(float canvasY) { return static_cast<int>((1.0f - canvasY / 1080.0f) * kH); }

  // The pixels where red and blue stand apart from each other differently in `b` than in `a`.
  static int Split(const ScreenImage& a, const ScreenImage& b, float by) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const auto p = a.At(x, y), q = b.At(x, y);
        count += std::abs((q.r - q.b) - (p.r - p.b)) > by;
      }
    }
    return count;
  }
};

TEST_F(DemoPictures, TheFirstFrameShowsTheStartButtonWithItsLabelWhereTheLayoutPutsIt) {
  const ScreenImage& image = DrawnAt(1);
  // The button: 300 by 80 around (960, 500), 40 below the centre; its label "Start" in white in the middle.
  const float button = Brightness(image, X(960 - 120), Y(500), 3);
  const float besideIt = Brightness(image, X(960 - 180), Y(500), 3);
  EXPECT_GT(button, 0.05f);
  EXPECT_LT(besideIt, 0.06f) << "the level, dimmed by the menu's backdrop";
  EXPECT_GT(button, besideIt + 0.04f) << "the button stands out from the level beside it";
  float label = 0.0f;
  for (int x = X(960 - 60); x < X(960 + 60); ++x) label = std::max(label, Brightness(image, x, Y(500), 0));
  EXPECT_GT(label, 0.7f) << "white letters in the button";
}

TEST_F(DemoPictures, AfterThePickUpTheFirstSlotShowsTheKeyAndTheMarkerSitsWhereItsProjectionPutsIt) {
  const ScreenImage& image = DrawnAt(450);
  auto* slot = engine.FindAnywhere<InventoryItemUI>();
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->Info(), nullptr) << "the key is in the first slot";
  // Slots: the first centred at (780, 80), the second at (890, 80), each 100 across.
  const auto keyIcon = image.At(X(780), Y(80));
  EXPECT_GT(keyIcon.r, 0.75f) << "the key's gold icon";
  EXPECT_LT(keyIcon.b, 0.45f) << "the key's gold icon";
  EXPECT_LT(Brightness(image, X(890), Y(80), 2), 0.3f) << "an empty slot shows no icon";

  const WorldSpaceMarker* marker = nullptr;
  std::vector<WorldSpaceMarker*> markers;
  for (const platform::SceneObject* root : engine.Roots()) root->FindAllBelow(markers);
  for (const WorldSpaceMarker* m : markers) {
    if (m->IsActive() && m->Target()) marker = m;
  }
  ASSERT_NE(marker, nullptr) << "the door is marked";
  const platform::Camera* camera = platform::Camera::MainCamera();
  const platform::Vector3 s = camera->ProjectToScreen(marker->Target()->Position());
  ASSERT_GT(s.z, 0.0f);
  const int x = static_cast<int>(s.x), y = kH - 1 - static_cast<int>(s.y);
  bool found = false;
  for (int j = y - 2; j <= y + 2; ++j) {
    for (int i = x - 2; i <= x + 2; ++i) {
      const auto c = image.At(i, j);
      found = found || (c.r > 0.8f && c.g > 0.55f && c.b < 0.45f);
    }
  }
  EXPECT_TRUE(found) << "the marker's yellow icon at " << x << ", " << y;
}

// The mean of red, green and blue over the whole picture.
float MeanBrightness(const ScreenImage& image) {
  double sum = 0.0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto c = image.At(x, y);
      sum += (c.r + c.g + c.b) / 3.0;
    }
  }
  return static_cast<float>(sum / (static_cast<double>(image.width) * image.height));
}

// The README's moments in the corridor: the monster coming, the capture, the scanner on; and the key
// just picked up.
struct Moment {
  const char* name;
  long long frame;
};

class DemoCorridor : public DemoPictures, public ::testing::WithParamInterface<Moment> {};

TEST_P(DemoCorridor, IsLegibleYetStillDark) {
  const float mean = MeanBrightness(DrawnAt(GetParam().frame));
  EXPECT_GE(mean, 0.15f) << "the corridor reads as a place";
  EXPECT_LE(mean, 0.35f) << "and is still a dark one";
}

INSTANTIATE_TEST_SUITE_P(ReadmeFrames, DemoCorridor,
                         ::testing::Values(Moment{"MonsterComing", 100}, Moment{"Capture", 200},
                                           Moment{"ScannerOn", 410}, Moment{"KeyPickedUp", 450}),
                         [](const auto& row) { return std::string(row.param.name); });

// The lamps beside the door shine brighter than the wall they light.
TEST_F(DemoPictures, TheWallLampsOutshineTheWallAroundThem) {
  const ScreenImage& image = DrawnAt(450);
  std::vector<platform::MeshRenderer*> renderers;
  for (const platform::SceneObject* root : engine.Roots()) root->FindAllBelow(renderers);
  const platform::Camera* camera = platform::Camera::MainCamera();
  int lamps = 0;
  for (const platform::MeshRenderer* renderer : renderers) {
    if (!renderer->Owner().Name().starts_with("Wall Lamp")) continue;
    const platform::Vector3 lamp = renderer->OwnTransform().Position();
    const platform::Vector3 s = camera->ProjectToScreen(lamp);
    const platform::Vector3 wall = camera->ProjectToScreen(lamp + platform::Vector3(0.0f, -0.6f, 0.0f));
    ASSERT_GT(s.z, 0.0f) << renderer->Owner().Name() << " is in front of the camera";
    const float shine = Brightness(image, static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y), 1);
    const float lit = Brightness(image, static_cast<int>(wall.x), kH - 1 - static_cast<int>(wall.y), 2);
    EXPECT_GT(shine, 0.85f) << renderer->Owner().Name();
    EXPECT_GT(shine, lit + 0.3f) << renderer->Owner().Name() << " against the wall below it";
    ++lamps;
  }
  EXPECT_EQ(lamps, 2);
}

// The monster catches the player at frame 138 and lets go at 257.
TEST_F(DemoPictures, DuringTheCaptureTheChromaticAberrationSplitsTheColours) {
  const ScreenImage captured = DrawnAt(200);
  auto* aberration = platform::Camera::MainCamera()->Effects()->Find<platform::ChromaticAberration>();
  ASSERT_NE(aberration, nullptr);
  ASSERT_TRUE(aberration->IsActive()) << "the capture switches it on";
  aberration->SetActive(false);
  const ScreenImage plain = Redrawn();
  EXPECT_EQ(Split(plain, Redrawn(), 0.01f), 0) << "the same moment draws the same picture";
  EXPECT_GT(Split(plain, captured, 0.04f), 500) << "red and blue part around the edges of the capture's view";
}

}  // namespace
