/*
 * Runs the light attack and the scanner in a small built scene and compares the lines they post to
 * the trace, word for word and in order. The fixture builds the scene and steps one frame; a test
 * then acts, steps frames and reads back what the recorder kept. The recorder goes on collecting
 * until it is cleared, so a test clears it just before the action it is about. One test swaps the
 * listener for an empty one to show that the attack works without the trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/MultitoolScene.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The attack's light lasts 2 frames, its cooldown 8; the scanner's tool moves for 4 frames.
class MultitoolTraceTest : public MultitoolScene {
 protected:
  void SetUp() override {
    MultitoolScene::SetUp();
    BuildMultitool();
    Frames(1);
  }

  std::vector<std::string> Told() const { return trace.Of({"light", "blades", "scanner"}); }

  // Being a member, it exists before SetUp runs, so it also hears what the scene tells while it is
  // built and in the first frame.
  TraceRecorder trace;
};

struct MultitoolCase {
  const char* name;
  std::function<void()> before;  // not recorded
  std::function<void()> act;
  // The whole expected list in order; an extra line fails the row as much as a missing one, and an
  // empty list means the act tells nothing.
  std::vector<std::string> told;
};

class MultitoolTraceCases : public MultitoolTraceTest {
 protected:
  void Press() { attack->StartLightAttackCharge(); }
  void Toggle() { scanner->ToggleScanner(); }
};

TEST_F(MultitoolTraceCases, EachPressAndSwitchTellsWhatItDidAndOnlyThat) {
  const MultitoolCase cases[] = {
      {"a press fires and lights, and the light goes out with the blades released",
       [] {},
       [this] {
         Press();
         Frames(3);
       },
       {"light attack fired 'Player'", "light on 'Player'", "light off 'Player'", "blades released 'Blades'"}},
      {"a press in the cooldown is refused for it and fires nothing",
       [this] {
         Press();
         Frames(3);
       },
       [this] { Press(); },
       {"light attack refused 'Player' (cooldown)"}},
      {"a press with the scanner on is refused for the scanner",
       [this] { Toggle(); },
       [this] { Press(); },
       {"light attack refused 'Player' (the scanner is on)"}},
      {"the scanner on shows its screen at once",
       [] {},
       [this] { Toggle(); },
       {"scanner on 'Player'", "scanner screen shown 'Player'"}},
      {"the scanner off hides its screen once the tool is back",
       [this] {
         Toggle();
         Frames(4);
       },
       [this] {
         Toggle();
         Frames(5);
       },
       {"scanner off 'Player'", "scanner screen hidden 'Player'"}},
      {"on again while the tool goes back finds the screen still shown",
       [this] {
         Toggle();
         Frames(4);
         Toggle();
         Frames(1);
       },
       [this] {
         // The tool was at 0.75 on its way down, so the screen never hid: no second "shown" is
         // due, and the six frames prove that the dropped move back tells no "hidden" later.
         Toggle();
         Frames(6);
       },
       {"scanner on 'Player'"}},
      {"a forced switch-off of a scanner just switched on hides the screen at once, the tool being at rest",
       [this] { Toggle(); },
       [this] { scanner->ForceDisableScanner(); },
       {"scanner off 'Player'", "scanner screen hidden 'Player'"}},
      {"a forced switch-off of a scanner that is off", [] {}, [this] { scanner->ForceDisableScanner(); }, {}},
      {"a switch during the recoil is refused and tells nothing", [this] { Press(); }, [this] { Toggle(); }, {}},
  };
  for (const MultitoolCase& row : cases) {
    SCOPED_TRACE(row.name);
    row.before();
    trace.Clear();
    row.act();
    EXPECT_EQ(Told(), row.told);
    // A fresh scene for the next row, since a running cooldown or a scanner left on would change
    // what its first press does.
    engine.UnloadScene();
    BuildMultitool();
    Frames(1);
  }
}

TEST_F(MultitoolTraceTest, TheScreenIsToldHiddenWhenItHidesNotAtTheSwitchOff) {
  scanner->ToggleScanner();
  Frames(4);
  trace.Clear();
  scanner->ToggleScanner();
  Frames(3);
  EXPECT_THAT(Told(), ElementsAre("scanner off 'Player'")) << "the tool is still on its way back";
  // The way back takes 4 frames at a quarter unit each, so 3 + 2 frames are one more than it
  // needs.
  Frames(2);
  EXPECT_THAT(Told(), ElementsAre("scanner off 'Player'", "scanner screen hidden 'Player'"));
}

TEST_F(MultitoolTraceTest, TheBladesTellTheirIdleSwingOnceAndAgainOnlyAfterARelease) {
  Frames(6);
  EXPECT_THAT(trace.Of({"blades"}), ElementsAre("blades swing 'Blades'")) << "told once while it swings on";
  trace.Clear();
  attack->StartLightAttackCharge();
  Frames(3);
  EXPECT_THAT(trace.Of({"blades"}), ElementsAre("blades released 'Blades'"));
  trace.Clear();
  Frames(9);  // the swing starts again 1 s after the release
  EXPECT_THAT(trace.Of({"blades"}), ElementsAre("blades swing 'Blades'"));
}

TEST_F(MultitoolTraceTest, NobodyListeningTheAttackPostsNothingAndStillFires) {
  engine.UnloadScene();
  trace.Clear();
  {
    // Holds for this block only, and the scene is built inside it, so the build, the frame and the
    // press all run with nobody listening.
    const platform::Trace::Listen none{platform::Trace::Listener{}};
    ASSERT_FALSE(platform::Trace::Listening());
    BuildMultitool();
    Frames(1);
    attack->StartLightAttackCharge();
    EXPECT_EQ(spawn->Children().size(), 1u);
  }
  EXPECT_THAT(Told(), IsEmpty());
}

}  // namespace
