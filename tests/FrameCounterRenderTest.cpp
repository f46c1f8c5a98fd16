/*
 * Draws the frame counter into a real window and judges the captured picture as well as the text
 * handed to the interface. Frames have to be drawn before the text or picture is read, and the
 * counter needs a full second of frames before it shows a rate. Bright pixels are boxed to check
 * place and size, and the field's raw bytes are compared to see that the picture changes with the
 * rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrameCounter.h"
#include "platform/ui/ImmediateInterface.h"
#include "support/WindowFixture.h"

namespace {

// A black view of 640 by 360 pixels with the frame counter on it.
class FrameCounterRenderTest : public WindowFixture {
 protected:
  // The size is set in the constructor because it runs before SetUp, where the base fixture does
  // its work.
  FrameCounterRenderTest() {
    width = 640;
    height = 360;
  }
  void SetUp() override {
    WindowFixture::SetUp();
    Build([&](platform::Engine& e) {
      MainCamera(e);
      counter = &e.CreateObject("Frame Counter").AddComponent<FrameCounter>();
    });
  }

  // The box around the bright pixels of the picture: left, top, right, bottom (exclusive).
  struct Box {
    // The start values lie outside any picture, so the first bright pixel replaces all four. With
    // no bright pixel they stay as they are, and `pixels` must be checked before the box is used.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int pixels = 0;
  };
  static Box Ink(const platform::ScreenImage& image) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // Faint pixels at the softened edges of digits are left out, so the box may be slightly
        // tighter than the drawn glyphs.
        if (Brightness(image, x, y, 0) < 0.8f) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
        ++box.pixels;
      }
    }
    return box;
  }
  std::string Shown() { return std::string(engine.System<platform::ImmediateInterface>().DrawnTextFields()[0].text); }
  // The picture's rows of the field, as bytes.
  static std::vector<unsigned char> FieldPixels(const platform::ScreenImage& image) {
    // Rows 250 up to but not including 300, at four bytes a pixel. For a width of 640 that is
    // bytes 640000 to 768000, so the picture must be at least 300 rows high.
    return std::vector<unsigned char>(image.rgba.begin() + 250 * image.width * 4,
                                      image.rgba.begin() + 300 * image.width * 4);
  }

  FrameCounter* counter = nullptr;
};

TEST_F(FrameCounterRenderTest, ShowsTheMeasuredFrameRateIn36PointDigitsInItsField) {
  // One frame more than 60, because sixty rounded sixtieths may add up to just under a second and
  // leave the window open.
  for (int i = 0; i < 61; ++i) DrawFrame();
  const std::string sixty = Shown();
  EXPECT_TRUE(sixty == "60" || sixty == "61") << sixty;
  const platform::ScreenImage& image = window->Captured();
  const Box ink = Ink(image);
  ASSERT_GT(ink.pixels, 0) << "the digits are drawn";
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 250);
  EXPECT_LE(ink.right, 220);
  EXPECT_LE(ink.bottom, 300);
  EXPECT_GE(ink.bottom - ink.top, 22) << "digits of a 36-pixel font, not the default 13";
  const std::vector<unsigned char> atSixty = FieldPixels(image);

  // Stepped by hand to choose a frame time of 1/30 s. If the first window closed on frame 60, its
  // 61st frame already belongs to this one: 1/60 s plus 30 of these frames passes a second and
  // counts 31. Otherwise the count is 30 or, through rounding, 31.
  for (int i = 0; i < 31; ++i) {
    window->PumpEvents();
    engine.Step(1.0f / 30.0f);
  }
  const std::string thirty = Shown();
  EXPECT_TRUE(thirty == "30" || thirty == "31") << thirty;
  EXPECT_NE(FieldPixels(window->Captured()), atSixty) << "the field shows the new rate";
}

TEST_F(FrameCounterRenderTest, TheWindowCountsTheFieldsDrawCalls) {
  DrawFrame();
  const std::size_t withField = window->DrawCalls();
  // With the component disabled nothing else in the scene changes, so the drop in draw calls comes
  // from the text field.
  counter->SetEnabled(false);
  DrawFrame();
  EXPECT_LT(window->DrawCalls(), withField);
}

}  // namespace
