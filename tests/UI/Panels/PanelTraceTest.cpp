/*
 * Follows what the trace recorder tells as a level loads, its menu appears and the start button is
 * pressed. The fixture filters the trace to scene, menu, game panel, button and time scale lines,
 * and the tests compare these in exact order after a set number of frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TraceRecorder.h"
#include "support/UiLevel.h"

using ::testing::ElementsAre;

namespace {

class PanelTraceTest : public UiLevelTest {
 protected:
  std::vector<std::string> Told() const {
    return trace.Of({"scene loaded", "menu", "game panel", "button", "time scale"});
  }

  TraceRecorder trace;
};

// The menu stands in the scene from the load, but is shown, with the pause, in the first frame.
TEST_F(PanelTraceTest, TheMenuIsToldShownWithThePauseInTheFirstFrameAndTheStartSwapsItForTheGamePanel) {
  LoadLevel();
  EXPECT_THAT(Told(), ElementsAre("scene loaded (Level)"));
  Frames(4);
  EXPECT_THAT(Told(), ElementsAre("scene loaded (Level)", "menu shown 'Menu'", "time scale changed (1 -> 0)"))
      << "told once while it stays";
  trace.Clear();
  PressStart();
  Frames(2);
  EXPECT_THAT(Told(), ElementsAre("button clicked 'Start'", "menu hidden 'Menu'", "time scale changed (0 -> 1)",
                                  "game panel shown 'Game Panel'"));
}

TEST_F(PanelTraceTest, ALevelLoadedAgainIsToldAsALoadAndItsMenuShownAgain) {
  LoadLevel();
  Frames(1);
  // Starting sets the time scale back to 1, so the reloaded menu has a change from 1 to 0 to tell
  // again.
  PressStart();
  Frames(1);
  trace.Clear();
  engine.LoadScene(0);
  EXPECT_THAT(Told(), ElementsAre("scene loaded (Level)")) << "outside a frame the load is at once";
  Frames(1);
  EXPECT_THAT(Told(), ElementsAre("scene loaded (Level)", "menu shown 'Menu'", "time scale changed (1 -> 0)"));
}

}  // namespace
