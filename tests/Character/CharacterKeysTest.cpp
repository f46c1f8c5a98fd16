#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/Time.h"
#include "support/UiLevel.h"

using platform::Key;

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
      {{true}, true},          // went down
      {{}, true},              // held
      {{false}, true},         // released
      {{true}, false},
      {{false}, false},
      {{true, false}, true},   // down and up within the frame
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

}  // namespace
