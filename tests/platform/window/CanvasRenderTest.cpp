/*
 * Draws small canvases in a window and checks label text, fill amount, child placement and mouse
 * presses by reading pixels or counting clicks. A test builds its scene inside Build, calling
 * Canvas first and then hanging elements on it, and draws a frame before it looks at the result.
 * Positions are given from the lower-left corner while image rows count from the top, so y is
 * flipped between the two.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::ScreenImage;
using platform::Vector2;

namespace {

// A canvas of 320 by 180 units over a black view, so canvas units are pixels.
class CanvasRenderTest : public WindowFixture {
 protected:
  // Needs Canvas to have run, because the new object is parented to the canvas's transform. The
  // position is that of the element's centre.
  platform::SceneObject& Element(platform::Engine& e, const std::string& name, Vector2 position, Vector2 size) {
    platform::SceneObject& object = e.CreateObject(name, &canvas->GetTransform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return object;
  }
  void Canvas(platform::Engine& e) {
    MainCamera(e);
    canvas = &e.CreateObject("Canvas");
    // Sized as the window, which is what makes one canvas unit one pixel.
    canvas->AddComponent<platform::UiRect>().SetSize(Vector2(kWidth, kHeight));
    canvas->AddComponent<platform::UiCanvas>();
  }
  // How many pixels of a rectangle (canvas units from the lower-left) are bright.
  static int LitPixels(const ScreenImage& image, Vector2 center, Vector2 size) {
    int lit = 0;
    // The upper edge in canvas units is the first row: with height 180, a centre at y 90 and a
    // height of 40 give rows 70 to 109. The end is exclusive.
    for (int y = static_cast<int>(kHeight - center.y - size.y / 2); y < kHeight - center.y + size.y / 2; ++y) {
      for (int x = static_cast<int>(center.x - size.x / 2); x < center.x + size.x / 2; ++x) {
        lit += Brightness(image, x, y, 0) > 0.5f;
      }
    }
    return lit;
  }
  platform::SceneObject* canvas = nullptr;
};

// The name becomes the suffix of the test's name, so it has to be unique and made of letters and
// digits; the text is what gets drawn.
struct LabelCase {
  const char* name;
  const char* text;
};

class Labels : public CanvasRenderTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Labels, AreDrawnWithLettersInsideTheirRectangles) {
  Build([&](platform::Engine& e) {
    Canvas(e);
    Element(e, "Label", Vector2(160, 90), Vector2(200, 40)).AddComponent<platform::UiText>().SetText(GetParam().text);
  });
  const ScreenImage& image = DrawFrame();
  // A low bar among 8000 pixels, since thin strokes light few of them and the scripts differ.
  EXPECT_GT(LitPixels(image, Vector2(160, 90), Vector2(200, 40)), 20);
  // This strip covers rows 10 to 49, clear above the label's rows 70 to 109.
  EXPECT_EQ(LitPixels(image, Vector2(160, 150), Vector2(300, 40)), 0) << "nothing outside the label";
}

INSTANTIATE_TEST_SUITE_P(Languages, Labels,
                         ::testing::Values(LabelCase{"Russian", "Ключ"}, LabelCase{"Arabic", "مفتاح"},
                                           LabelCase{"English", "Key"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasRenderTest, AnImageShowsTheShareOfItsFillAmountFromTheLeft) {
  Build([&](platform::Engine& e) {
    Canvas(e);
    // The meter spans x 60 to 260, so a quarter of its 200 units ends at 110: column 70 is filled
    // and column 120 is not.
    auto& meter = Element(e, "Meter", Vector2(160, 90), Vector2(200, 20)).AddComponent<platform::UiImage>();
    meter.SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    meter.SetFillAmount(0.25f);
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_GT(image.At(70, 90).g, 0.9f) << "inside the first quarter";
  EXPECT_LT(image.At(120, 90).g, 0.1f) << "past it";
}

TEST_F(CanvasRenderTest, AChildSitsAtItsAnchoredPositionFromItsParentsLowerLeftCorner) {
  Build([&](platform::Engine& e) {
    Canvas(e);
    platform::SceneObject& panel = Element(e, "Panel", Vector2(200, 100), Vector2(100, 60));
    // Made without Element, which would parent it to the canvas instead of the panel. Measured
    // from the panel's centre, the dot would land at (210, 120), and the check below would find
    // black.
    platform::SceneObject& dot = e.CreateObject("Dot", &panel.GetTransform());
    auto& rect = dot.AddComponent<platform::UiRect>();
    rect.SetAnchoredPosition(Vector2(10, 20));
    rect.SetSize(Vector2(6, 6));
    dot.AddComponent<platform::UiImage>().SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  });
  const ScreenImage& image = DrawFrame();
  // The panel's lower-left corner is (150, 70); the dot's centre (160, 90), 90 rows from the top.
  EXPECT_GT(image.At(160, 90).r, 0.9f);
  // The dot is 6 high, so it reaches 3 rows from row 90 and stops well short of row 80.
  EXPECT_LT(image.At(160, 80).r, 0.1f);
}

// A left click with the cursor free (on a menu the time scale is 0) presses the button under it,
// in the input phase of the next frame, as a timeline's click is.
TEST_F(CanvasRenderTest, AMouseClickPressesTheButtonUnderItInTheNextInputPhase) {
  platform::UiButton* button = nullptr;
  Build([&](platform::Engine& e) {
    Canvas(e);
    platform::SceneObject& object = Element(e, "Start", Vector2(100, 50), Vector2(60, 30));
    object.AddComponent<platform::UiImage>();
    button = &object.AddComponent<platform::UiButton>();
  });
  engine.SetTimeScale(0.0f);
  int clicks = 0;
  // A subscription takes an object and one of its methods, so the count is reached through a small
  // local type.
  struct Counter : platform::Object {
    int* count;
    void Count() { ++*count; }
  } counter;
  counter.count = &clicks;
  button->Clicked.Subscribe(&counter, &Counter::Count);
  DrawFrame();  // the canvas is on screen
  // The button covers x 70 to 130 and rows 115 to 145, so this point misses it and row 180 - 50 =
  // 130 hits it.
  Click(10, 10);
  DrawFrame();
  EXPECT_EQ(clicks, 0) << "beside the button";
  Click(100, kHeight - 50);
  DrawFrame();
  // One click is a single count, not one for the press and another for the release.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(window->CursorLocked());
}

}  // namespace
