#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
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
  platform::Sprite key{"Key", Vector2(64.0f)};
  platform::UiImage* icon = nullptr;
  platform::UiText* label = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::CanvasDrawList list;
  platform::RenderFrame frame;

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
  ASSERT_TRUE(list.Gather(engine, frame));
  canvas->SetActive(false);
  EXPECT_FALSE(list.Gather(engine, frame));
  EXPECT_EQ(frame.Canvas().Size(), Vector2(0.0f));
  EXPECT_TRUE(frame.Canvas().Items().empty());
}

}  // namespace
