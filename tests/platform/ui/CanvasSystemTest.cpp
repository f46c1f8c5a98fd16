/*
 * Checks that running frames without a window still gathers the canvas into the render system's
 * frame and keeps its buttons for hit tests. The fixture builds a canvas with one labelled button;
 * the tests run frames, then read the frame or ask the canvas system's draw list.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/EngineTest.h"

using platform::Vector2;

namespace {

// A headless run draws nothing, but its frames carry the canvas as a window's would.
class CanvasSystemTest : public EngineTest {
 protected:
  platform::UiText* label = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    Build([&](platform::Engine& e) {
      platform::SceneObject& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<platform::UiRect>().SetSize({800.0f, 600.0f});
      canvas.AddComponent<platform::UiCanvas>();
      platform::SceneObject& button = e.CreateObject("Start", &canvas.GetTransform());
      auto& rect = button.AddComponent<platform::UiRect>();
      rect.SetAnchoredPosition({400.0f, 300.0f});
      rect.SetSize({200.0f, 80.0f});
      button.AddComponent<platform::UiButton>();
      label = &e.CreateObject("Label", &button.GetTransform()).AddComponent<platform::UiText>();
      label->SetText("Start");
    });
  }

  // Fetches the canvas anew on each call, so a check after Frames reads the latest frame.
  const platform::CanvasFrame& Drawn() { return engine.System<platform::RenderSystem>().Frame().Canvas(); }
};

TEST_F(CanvasSystemTest, EveryHeadlessFrameCarriesTheCanvasAsItStandsThen) {
  Frames(1);
  ASSERT_EQ(Drawn().Size(), Vector2(800.0f, 600.0f));
  // The button has no image, so its label is the one item.
  ASSERT_EQ(Drawn().Items().size(), 1u);
  EXPECT_EQ(Drawn().TextOf(Drawn().Items()[0]), "Start");

  label->SetText("Continue");
  Frames(1);
  ASSERT_EQ(Drawn().Items().size(), 1u);
  EXPECT_EQ(Drawn().TextOf(Drawn().Items()[0]), "Continue");
}

TEST_F(CanvasSystemTest, KeepsTheDrawnCanvasButtonsForPresses) {
  Frames(1);
  const platform::CanvasDrawList& canvas = engine.System<platform::CanvasSystem>().DrawList();
  // The button spans (300, 260) to (500, 340); the second point lies outside it.
  ASSERT_NE(canvas.ButtonAt({400.0f, 300.0f}), nullptr);
  EXPECT_EQ(canvas.ButtonAt({400.0f, 300.0f})->Owner().Name(), "Start");
  EXPECT_EQ(canvas.ButtonAt({10.0f, 10.0f}), nullptr);
}

}  // namespace
