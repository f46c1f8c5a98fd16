#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "support/PlayerDoubles.h"
#include "support/PointingLevel.h"
#include "support/UiLevel.h"

using platform::Key;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The player of a whole interface level polls the inventory key into the game panel's bar.
class CharacterKeysTest : public UiLevelTest {};

TEST_F(CharacterKeysTest, EachPressOfTheInventoryKeyTogglesThePanelAlsoOnThePausedMenu) {
  LoadLevel();
  Frames(1);
  ASSERT_EQ(platform::Time::TimeScale(), 0.0f) << "the level opens paused on the menu";
  struct Frame {
    std::vector<bool> tabChanges;  // true presses, false releases, in order
    bool panelOpen;
  } frames[] = {
      {{true}, true},         // went down
      {{}, true},             // held
      {{false}, true},        // released
      {{true}, false},
      {{false}, false},
      {{true, false}, true},  // down and up within the frame
      {{}, true},
  };
  int i = 0;
  for (const Frame& frame : frames) {
    SCOPED_TRACE("frame " + std::to_string(i++));
    for (bool down : frame.tabChanges) engine.System<platform::Input>().ChangeKey(Key::Tab, down);
    Frames(1);
    EXPECT_EQ(inventoryPanel->ActiveSelf(), frame.panelOpen);
  }
  EXPECT_TRUE(ErrorLines().empty());
}

// The four action keys of a running level, each reaching its owner: the pointing ray finds an
// object right ahead, the bar's panel toggles, and recording doubles stand for the multitool.
// Each call notes whether the inventory panel is open at that moment.
class CharacterActionKeysTest : public PointingLevelTest {
 protected:
  void SetUp() override {
    PointingLevelTest::SetUp();
    LoadPointingLevel([&](platform::Engine& e) {
      Interactive<RecordingInteractive>(e, "Crate", *key, platform::Vector3(0.0f, kEyeHeight, 2.0f)).log = &log;
      player->AddComponent<RecordingAttack>().log = &log;
      player->AddComponent<RecordingScanner>().log = &log;
    });
    log.describe = [this] { return std::string(inventoryPanel->ActiveSelf() ? "panel open" : "panel closed"); };
    Frames(1);
  }

  // One frame in which the keys change in the order given: true presses, false releases.
  std::vector<std::string> Frame(std::vector<std::pair<Key, bool>> changes) {
    log.journal.Clear();
    for (const auto& [k, down] : changes) engine.System<platform::Input>().ChangeKey(k, down);
    Frames(1);
    return log.journal.entries;
  }

  CallLog log;
};

TEST_F(CharacterActionKeysTest, KeysActIndependentlyInTheOrderInteractInventoryAttackScanner) {
  EXPECT_THAT(Frame({{Key::R, true}, {Key::Q, true}, {Key::Tab, true}, {Key::E, true}}),
              ElementsAre("interact | panel closed", "attack charge | panel open", "scanner toggle | panel open"));
  EXPECT_THAT(Frame({}), IsEmpty()) << "held keys do nothing";
  EXPECT_THAT(Frame({{Key::R, false}, {Key::Q, false}, {Key::Tab, false}, {Key::E, false}}),
              ElementsAre("attack release | panel open"))
      << "only the attack key acts on its release";
  EXPECT_TRUE(inventoryPanel->ActiveSelf());
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(CharacterActionKeysTest, TheAttackKeyPressedAndReleasedInOneFrameOnlyStartsTheCharge) {
  struct Case {
    const char* name;
    std::vector<std::pair<Key, bool>> changes;
    std::vector<std::string> calls;
  } cases[] = {
      {"down and up", {{Key::Q, true}, {Key::Q, false}}, {"attack charge | panel closed"}},
      {"nothing", {}, {}},
      {"down", {{Key::Q, true}}, {"attack charge | panel closed"}},
      {"up and down again", {{Key::Q, false}, {Key::Q, true}}, {"attack charge | panel closed"}},
      {"up", {{Key::Q, false}}, {"attack release | panel closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(Frame(c.changes), ElementsAreArray(c.calls));
  }
}

}  // namespace
