/*
 * Draws real frames in a window and checks the pixels of the captured image: labels, partly filled
 * images, masks, anchors, scaling, and clicks on what is shown. A test builds its scene, calls
 * DrawFrame, and probes single pixels or counts bright ones. Canvas positions run upwards from the
 * lower-left corner while image rows run downwards from the top, so canvas y 50 is row 130 in the
 * window 180 high. Canvas(e) has to come before Element, which hangs its object below the canvas
 * that call created.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/AssetStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasScaler.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/CanvasPainter.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

using platform::Color;
using platform::ScreenImage;
using platform::Vector2;

namespace {

// A canvas of 320 by 180 units over a black view, so canvas units are pixels.
class CanvasRenderTest : public WindowFixture {
 protected:
  platform::SceneObject& Element(platform::Engine& e, const std::string& name, Vector2 position, Vector2 size) {
    platform::SceneObject& object = e.CreateObject(name, &canvas->GetTransform());
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return object;
  }
  // A 100x60 masked banner at (160, 90) with a layer of `size` at (100, 30) below it, across the
  // banner's right edge at x 210.
  platform::SceneObject& MaskedLayer(platform::Engine& e, Vector2 size) {
    Canvas(e);
    platform::SceneObject& banner = Element(e, "Banner", Vector2(160, 90), Vector2(100, 60));
    banner.AddComponent<platform::UiMask>();
    platform::SceneObject& layer = e.CreateObject("Layer", &banner.GetTransform());
    auto& rect = layer.AddComponent<platform::UiRect>();
    // The banner's lower-left corner is (110, 60), so the layer is centred on (210, 90), exactly
    // on the right edge: half of it lies inside whatever its width.
    rect.SetAnchoredPosition(Vector2(100, 30));
    rect.SetSize(size);
    return layer;
  }
  // Creates the camera as well and sets `canvas`, which Element dereferences. The rectangle has
  // the window's size, which makes one unit one pixel.
  void Canvas(platform::Engine& e) {
    MainCamera(e);
    canvas = &e.CreateObject("Canvas");
    canvas->AddComponent<platform::UiRect>().SetSize(Vector2(kWidth, kHeight));
    canvas->AddComponent<platform::UiCanvas>();
  }
  // How many pixels of a rectangle (canvas units from the lower-left) are bright.
  static int LitPixels(const ScreenImage& image, Vector2 center, Vector2 size) {
    int lit = 0;
    // Turns canvas y into image rows: a rectangle 40 high centred on y 90 covers rows 70 to 109.
    // The upper bounds are exclusive and nothing is clamped, so the rectangle must lie within the
    // image.
    for (int y = static_cast<int>(kHeight - center.y - size.y / 2); y < kHeight - center.y + size.y / 2; ++y) {
      for (int x = static_cast<int>(center.x - size.x / 2); x < center.x + size.x / 2; ++x) {
        lit += Brightness(image, x, y, 0) > 0.5f;
      }
    }
    return lit;
  }
  platform::SceneObject* canvas = nullptr;
};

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
  // Counts lit pixels and does not recognise letters: it shows that something was drawn in each
  // script. The strip checked next covers rows 10 to 49, clear of the label's rows 70 to 109.
  EXPECT_GT(LitPixels(image, Vector2(160, 90), Vector2(200, 40)), 20);
  EXPECT_EQ(LitPixels(image, Vector2(160, 150), Vector2(300, 40)), 0) << "nothing outside the label";
}

INSTANTIATE_TEST_SUITE_P(Languages, Labels,
                         ::testing::Values(LabelCase{"Russian", "Ключ"}, LabelCase{"Arabic", "مفتاح"},
                                           LabelCase{"English", "Key"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasRenderTest, AnImageShowsTheShareOfItsFillAmountFromTheLeft) {
  Build([&](platform::Engine& e) {
    Canvas(e);
    auto& meter = Element(e, "Meter", Vector2(160, 90), Vector2(200, 20)).AddComponent<platform::UiImage>();
    meter.SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The meter spans x 60 to 260, and a quarter of its 200 pixels ends at x 110, between the two
    // probes at 70 and 120.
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
    platform::SceneObject& dot = e.CreateObject("Dot", &panel.GetTransform());
    auto& rect = dot.AddComponent<platform::UiRect>();
    rect.SetAnchoredPosition(Vector2(10, 20));
    rect.SetSize(Vector2(6, 6));
    dot.AddComponent<platform::UiImage>().SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  });
  const ScreenImage& image = DrawFrame();
  // The panel's lower-left corner is (150, 70); the dot's centre (160, 90), 90 rows from the top.
  EXPECT_GT(image.At(160, 90).r, 0.9f);
  // Ten rows above the dot's centre, past its 6 pixels. The panel has no image of its own, so the
  // black view shows here.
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
  // With time stopped, a click that waited for scaled time to pass would never arrive.
  engine.SetTimeScale(0.0f);
  int clicks = 0;
  struct Counter : platform::Object {
    int* count;
    void Count() { ++*count; }
  } counter;
  counter.count = &clicks;
  button->Clicked.Subscribe(&counter, &Counter::Count);
  DrawFrame();  // the canvas is on screen
  // Click takes window pixels counted from the top. The button covers x 70 to 130 and canvas y 35
  // to 65, which is rows 115 to 145, so (10, 10) misses it.
  Click(10, 10);
  DrawFrame();
  EXPECT_EQ(clicks, 0) << "beside the button";
  Click(100, kHeight - 50);
  // The click has only been queued so far; this frame's input phase delivers it.
  DrawFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(window->CursorLocked());
}

TEST_F(CanvasRenderTest, AMaskCutsALayerWhereItSlidesOutOfTheMasksRectangle) {
  Build([&](platform::Engine& e) {
    // The layer runs from x 180 to 240 and the mask ends at 210, so x 220 would be red if nothing
    // were cut.
    MaskedLayer(e, Vector2(60, 20)).AddComponent<platform::UiImage>().SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_GT(image.At(200, 90).r, 0.9f) << "inside the banner";
  EXPECT_LT(image.At(220, 90).r, 0.1f) << "past its edge";
}

// A sprite whose picture is red on its left half and blue on its right, in a project of its own.
class MaskedPictureTest : public CanvasRenderTest {
 protected:
  // Writes the picture and its description into the temporary project, then loads the sprite from
  // there. The store's root has to be set before Load, because the paths are relative to it.
  platform::Sprite& RedBlueSprite() {
    settings.Settings().projectFolder = project.Path().string();
    std::filesystem::create_directories(project / "Assets/Sprites");
    unsigned char pixels[16 * 4 * 4];
    for (int i = 0; i < 16 * 4; ++i) {
      // `i % 16` is the column: pixel 7 is red, 8 is blue, and 16 starts the next row in red
      // again.
      const bool left = i % 16 < 8;
      const unsigned char rgba[4] = {static_cast<unsigned char>(left ? 255 : 0), 0,
                                     static_cast<unsigned char>(left ? 0 : 255), 255};
      std::copy(rgba, rgba + 4, pixels + i * 4);
    }
    // The arguments after the path are width, height and channels; the last is the length of a row
    // in bytes, 16 pixels of 4 bytes.
    stbi_write_png((project / "Assets/Sprites/RedBlue.png").c_str(), 16, 4, 4, pixels, 16 * 4);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before Load reads it.
    std::ofstream(project / "Assets/Sprites/RedBlue.sprite")
        << R"({ "size": [16, 4], "image": "Assets/Sprites/RedBlue.png" })";
    auto& store = engine.System<platform::AssetStore>();
    store.SetRoot(project.Path());
    return store.Load<platform::Sprite>("Assets/Sprites/RedBlue.sprite");
  }
  TempFolder project;
  SettingsScope settings;
};

TEST_F(MaskedPictureTest, ALayerCutByAMaskShowsItsPictureCutTooNotSqueezed) {
  platform::Sprite& sprite = RedBlueSprite();
  Build([&](platform::Engine& e) {
    // Its red half inside the banner, its blue half past x 210.
    MaskedLayer(e, Vector2(80, 20)).AddComponent<platform::UiImage>().SetSprite(&sprite);
  });
  const ScreenImage& image = DrawFrame();
  // The layer spans x 170 to 250 with its colours meeting at 210, the mask's edge, so all that
  // shows must be red. Were the whole picture squeezed into the visible 40 pixels, blue would
  // begin at x 190 and the later probes would fail.
  for (int x = 175; x < 208; x += 4) {
    EXPECT_GT(image.At(x, 90).r, 0.8f) << x;
    EXPECT_LT(image.At(x, 90).b, 0.2f) << x;
  }
  EXPECT_LT(image.At(225, 90).b, 0.1f) << "past the banner's edge";
}

struct FittedCase {
  const char* name;
  const char* text;
  Vector2 size;
};

class FittedLabels : public CanvasRenderTest, public ::testing::WithParamInterface<FittedCase> {};

TEST_P(FittedLabels, StayInsideARectangleTooSmallForThemAtTheirUsualSize) {
  const FittedCase& c = GetParam();
  Build([&](platform::Engine& e) {
    Canvas(e);
    Element(e, "Label", Vector2(160, 90), c.size).AddComponent<platform::UiText>().SetText(c.text);
  });
  const ScreenImage& image = DrawFrame();
  EXPECT_GT(LitPixels(image, Vector2(160, 90), c.size), 20);
  // The width of the free strip on either side. For a label 60 wide it is 130, so the strips cover
  // x 0 to 130 and 190 to 320 over the full height.
  const float beside = (kWidth - c.size.x) / 2.0f;
  EXPECT_EQ(LitPixels(image, Vector2(beside / 2.0f, 90), Vector2(beside, kHeight)), 0) << "left of the label";
  EXPECT_EQ(LitPixels(image, Vector2(kWidth - beside / 2.0f, 90), Vector2(beside, kHeight)), 0) << "right of it";
  // The pixel counts look only to the left and right; the painter's own boxes also cover above and
  // below. The label sits at mid-height, so the y limits hold whichever way y is counted.
  const auto box = window->Painter().TextBoxes();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_GE(box[0].min.x, 160 - c.size.x / 2);
  EXPECT_LE(box[0].max.x, 160 + c.size.x / 2);
  EXPECT_GE(box[0].min.y, 90 - c.size.y / 2);
  EXPECT_LE(box[0].max.y, 90 + c.size.y / 2);
}

// At their usual size (nearly half the rectangle's height) each would run past its sides.
INSTANTIATE_TEST_SUITE_P(Texts, FittedLabels,
                         ::testing::Values(FittedCase{"ARussianWordShrunk", "Продолжить", Vector2(60, 30)},
                                           FittedCase{"AnArabicPhraseShrunk", "إيقاف مؤقت", Vector2(40, 30)},
                                           FittedCase{"ASentenceWrapped", "Welcome to the hall.", Vector2(90, 60)}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasRenderTest, AWrappedLabelStandsOnLinesAboveOneAnother) {
  Build([&](platform::Engine& e) {
    Canvas(e);
    Element(e, "Label", Vector2(160, 90), Vector2(90, 60)).AddComponent<platform::UiText>().SetText("Welcome to the hall.");
  });
  const ScreenImage& image = DrawFrame();
  // Rows of the label, top to bottom, that hold letters: between two lines some hold none.
  std::vector<bool> lit;
  // The added half makes each strip exactly one pixel row: y 60 covers 60 to 61 in canvas units,
  // which is row 119 of the image. A gap has the same length read from either end.
  for (int y = 60; y < 120; ++y) lit.push_back(LitPixels(image, Vector2(160, static_cast<float>(y) + 0.5f), Vector2(90, 1)) > 0);
  const auto first = std::find(lit.begin(), lit.end(), true);
  // base() turns the reverse iterator into the position just past the last lit row, so the empty
  // margins around the text are not counted as gaps. With no lit row at all, `first` is the end
  // and `last` the beginning, and the assertion fails.
  const auto last = std::find(lit.rbegin(), lit.rend(), true).base();
  ASSERT_LT(first, last);
  int longestGap = 0, gap = 0;
  for (auto row = first; row != last; ++row) {
    // A lit row resets the count: lit, dark, dark, lit gives 0, 1, 2, 0 and a longest gap of 2.
    gap = *row ? 0 : gap + 1;
    longestGap = std::max(longestGap, gap);
  }
  EXPECT_GE(longestGap, 2) << "unlit rows between the lines";
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  // The expected side of the button on screen: its 100 units times the scale.
  float squarePixels;
};

// A canvas made for 1920 by 1080, matched halfway between width and height, on other screens.
class ScaledCanvas : public CanvasRenderTest, public ::testing::WithParamInterface<ScreenCase> {
 public:
  // Sets the window's size in the constructor, which GoogleTest runs before SetUp and with the
  // parameter already available.
  ScaledCanvas() {
    width = GetParam().width;
    height = GetParam().height;
  }
};

TEST_P(ScaledCanvas, KeepsASquareButtonSquare) {
  Build([&](platform::Engine& e) {
    MainCamera(e);
    canvas = &e.CreateObject("Canvas");
    // Built by hand and not through Canvas(e), whose rectangle takes the window's size; the scaler
    // is to start from 1920 by 1080.
    canvas->AddComponent<platform::UiRect>().SetSize(Vector2(1920, 1080));
    canvas->AddComponent<platform::UiCanvas>();
    canvas->AddComponent<platform::UiCanvasScaler>().SetMatch(0.5f);
    platform::SceneObject& button = Element(e, "Button", Vector2(0, 0), Vector2(100, 100));
    // Replaces the default lower-left anchors, so position (0, 0) puts the button in the middle,
    // where the counts below cross it.
    button.Find<platform::UiRect>()->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    button.AddComponent<platform::UiImage>().SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  });
  DrawFrame();  // the first frame takes the window's size
  const ScreenImage& image = DrawFrame();
  int across = 0, down = 0;
  // Counts red pixels along the middle row and the middle column. Scaling each axis on its own
  // would give about 33 across and 44 down at 640 by 480, where one shared scale gives 38.5 for
  // both.
  for (int x = 0; x < image.width; ++x) across += image.At(x, image.height / 2).r > 0.5f;
  for (int y = 0; y < image.height; ++y) down += image.At(image.width / 2, y).r > 0.5f;
  EXPECT_NEAR(across, down, 1);
  EXPECT_NEAR(across, GetParam().squarePixels, 1.5f);
}

// The scale: at 4:3 the square root of 1/3 times 4/9, 0.385; at 1280 by 400 that of 2/3 times 10/27, 0.497.
INSTANTIATE_TEST_SUITE_P(Screens, ScaledCanvas,
                         ::testing::Values(ScreenCase{"FourByThree", 640, 480, 38.5f},
                                           ScreenCase{"LowAndWide", 1280, 400, 49.7f}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
