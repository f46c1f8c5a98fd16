/*
 * Loads the demo level into a real window, makes every object on its canvas active, and checks the
 * drawn frame against the window's pixels. The fixture takes its size from the test parameter, so
 * both tests run once for each screen shape. Text and settings changes reach the checks only
 * through a later DrawFrame, because the measurements come from the render system's last canvas
 * frame and the painter's text boxes. Canvas items are in canvas units and are scaled to window
 * pixels before they are compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Character/InteractiveController.h"
#include "Localization/LocalizationManager.h"
#include "platform/render/CanvasFrame.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/BuildList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/window/CanvasPainter.h"
#include "support/WindowFixture.h"

using platform::Vector2;

namespace {

// One window size in pixels. The name becomes the suffix of the test's name, so it must be unique
// among the rows and hold only letters and digits.
struct ScreenCase {
  const char* name;
  int width;
  int height;
};

// The demo level in a window of the row's size, with every object of its interface shown at once.
class DemoInterface : public WindowFixture, public ::testing::WithParamInterface<ScreenCase> {
 public:
  DemoInterface() {
    width = GetParam().width;
    height = GetParam().height;
  }

 protected:
  void SetUp() override {
    // Set ahead of the scene load, so that the level's files resolve against the source tree and
    // its labels start in a known language.
    settings_.Settings().projectFolder = GAME_SOURCE_DIR;
    settings_.Settings().language = "en";
    WindowFixture::SetUp();
    platform::BuildList::Register(engine);
    engine.LoadSceneNow(platform::BuildList::Add(engine, "Assets/_Scenes/Demo.scene"));
    // A level without a root called Canvas leaves the pointer null, and the assertion below then
    // keeps the test body from running.
    for (platform::SceneObject* root : engine.Roots()) {
      if (root->Name() == "Canvas") canvas = root;
    }
    ASSERT_NE(canvas, nullptr);
    // Pointing at nothing, the player would hide the object's name and the interaction button.
    engine.FindAnywhere<InteractiveController>()->SetEnabled(false);
    ShowAllBelow(*canvas);
    objectName = Named("Object Name")->Find<platform::UiRichText>();
    subtitle = Named("Subtitle Box")->Find<platform::UiRichText>();
  }

  // Goes parent first through the whole tree, so objects that the level starts with switched off
  // are shown too.
  static void ShowAllBelow(platform::SceneObject& object) {
    object.SetActive(true);
    for (const platform::Transform* child : object.GetTransform().Children()) ShowAllBelow(child->Owner());
  }
  // Finds only objects that carry a UiRect. The first match wins when names repeat, and null means
  // there is none.
  platform::SceneObject* Named(const std::string& name) const {
    std::vector<platform::UiRect*> rects;
    canvas->FindAllBelow(rects, true);
    for (platform::UiRect* rect : rects) {
      if (rect->Owner().Name() == name) return &rect->Owner();
    }
    return nullptr;
  }
  // Shows the labels again in the device language: their texts are written when they are enabled.
  void Relabel(const std::string& locale) {
    settings_.Settings().language = locale;
    // Only the canvas's own flag is toggled; the flags ShowAllBelow set on the objects below it
    // are left alone.
    canvas->SetActive(false);
    canvas->SetActive(true);
  }

  // Each text the latest frame's canvas showed, with where its letters went and the pixels of its rectangle.
  struct DrawnText {
    std::string text;
    platform::PixelBox letters;
    Vector2 min;
    Vector2 max;
  };
  std::vector<DrawnText> Texts() {
    const platform::CanvasFrame& frame = engine.System<platform::RenderSystem>().Frame().Canvas();
    // Pixels per canvas unit on each axis. At a scale of 2, an item centred on 100 and 40 wide
    // spans pixels 160 to 240.
    const Vector2 scale = Vector2(static_cast<float>(width), static_cast<float>(height)) / frame.Size();
    const auto boxes = window->Painter().TextBoxes();
    std::vector<DrawnText> texts;
    for (const platform::CanvasDraw& item : frame.Items()) {
      if (item.kind != platform::CanvasDraw::Kind::Text) continue;
      // Boxes are paired with texts by drawing order, so skipped images must not advance the
      // index. With too few boxes, a default one stands in and the count check below reports the
      // mismatch.
      const std::size_t i = texts.size();
      texts.push_back({std::string(frame.TextOf(item)), i < boxes.size() ? boxes[i] : platform::PixelBox{},
                       (item.center - item.size * 0.5f) * scale, (item.center + item.size * 0.5f) * scale});
    }
    EXPECT_EQ(texts.size(), boxes.size()) << "a box for every text";
    return texts;
  }

  platform::SceneObject* canvas = nullptr;
  platform::UiRichText* objectName = nullptr;
  platform::UiRichText* subtitle = nullptr;
  SettingsScope settings_;
};

// A pixel of rounding either way.
constexpr float kSlack = 1.0f;

TEST_P(DemoInterface, EveryTextLiesInsideTheScreenAndItsRectangleInEveryLanguage) {
  const std::vector<std::string> names = {"Key", "Door", "Torch", "Battery"};
  const std::vector<std::string> lines = {"HallWelcome", "HallWarning", "TorchHint"};
  for (const char* locale : {"en", "ru", "fr", "de", "es", "ar", "pt", "id", "tr"}) {
    Relabel(locale);
    // Looked up after Relabel so that they are in the same language as the canvas. The set merges
    // labels whose translations are equal.
    const std::set<std::string> labels = {LocalizationManager::GetText("Start"), LocalizationManager::GetText("Controls"),
                                          LocalizationManager::GetText("Pause"), LocalizationManager::GetText("Continue"),
                                          LocalizationManager::GetText("LevelComplete")};
    for (std::size_t k = 0; k < names.size(); ++k) {
      objectName->SetText(LocalizationManager::GetText(names[k]));
      // The lines wrap round: the fourth name, Battery, is drawn with HallWelcome again.
      subtitle->SetText(LocalizationManager::GetText(lines[k % lines.size()]));
      DrawFrame();
      std::set<std::string> shown;
      for (const DrawnText& t : Texts()) {
        SCOPED_TRACE(std::string(locale) + ": '" + t.text + "'");
        shown.insert(t.text);
        // Fatal, since the bounds of an empty box would mean nothing in the comparisons below.
        ASSERT_FALSE(t.letters.empty) << "its letters are drawn";
        EXPECT_GE(t.letters.min.x, 0.0f);
        EXPECT_GE(t.letters.min.y, 0.0f);
        EXPECT_LE(t.letters.max.x, static_cast<float>(width));
        EXPECT_LE(t.letters.max.y, static_cast<float>(height));
        // Rounding is forgiven only against the text's own rectangle; the screen edges above are
        // strict.
        EXPECT_GE(t.letters.min.x, t.min.x - kSlack);
        EXPECT_GE(t.letters.min.y, t.min.y - kSlack);
        EXPECT_LE(t.letters.max.x, t.max.x + kSlack);
        EXPECT_LE(t.letters.max.y, t.max.y + kSlack);
      }
      for (const std::string& label : labels) EXPECT_TRUE(shown.count(label)) << locale << ": '" << label << "' is shown";
      EXPECT_TRUE(shown.count(objectName->Text())) << locale;
      EXPECT_TRUE(shown.count(subtitle->Text())) << locale;
    }
  }
}

TEST_P(DemoInterface, SquareButtonsStaySquare) {
  DrawFrame();
  const platform::CanvasFrame& frame = engine.System<platform::RenderSystem>().Frame().Canvas();
  const Vector2 scale = Vector2(static_cast<float>(width), static_cast<float>(height)) / frame.Size();
  int squares = 0;
  for (const platform::CanvasDraw& item : frame.Items()) {
    // Squares are picked by exact equality in canvas units, before scaling. An uneven scale then
    // shows up: 40 units at 2 by 1.9 become 80 by 76 pixels and fail.
    if (item.kind != platform::CanvasDraw::Kind::Image || item.size.x != item.size.y) continue;
    const Vector2 pixels = item.size * scale;
    EXPECT_NEAR(pixels.x, pixels.y, 0.5f) << "an image of " << item.size.x << " units";
    ++squares;
  }
  // Without a minimum count, a frame with no square images would pass unchecked.
  EXPECT_GE(squares, 3) << "the inventory's buttons and slots, the interaction button";
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoInterface,
                         ::testing::Values(ScreenCase{"SixteenByNine", 1280, 720}, ScreenCase{"FourByThree", 1024, 768},
                                           ScreenCase{"TwentyOneByNine", 1680, 720},
                                           ScreenCase{"LowAndWide", 1280, 400}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
