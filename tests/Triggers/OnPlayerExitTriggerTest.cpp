/*
 * Moves a player collider in and out of an exit volume and checks that the handlers' lists play
 * when it leaves. Walk sets the position and runs one physics step, so the journal can be read
 * right after it. One test leaves by walking, with two handlers on the volume; the other leaves
 * without moving, by being switched off or destroyed.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "Triggers/OnPlayerExitTrigger.h"
#include "Triggers/PlayerVolumes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using OnPlayerExitTriggerTest = PlayerVolumeTest;

TEST_F(OnPlayerExitTriggerTest, TwoHandlersBothPlayTheirListsInCreationOrder) {
  platform::SceneObject* player = nullptr;
  Build([&](platform::Engine&) {
    auto& out = Volume<OnPlayerExitTrigger>("Out");
    Handler(out, "first");
    Handler(out, "second");
    player = &Walker("player");
  });
  Frames(1, kStep);
  Walk(*player, kInside);
  EXPECT_THAT(Take(), IsEmpty());
  Walk(*player, kOutside);
  EXPECT_THAT(Take(), ElementsAre("first.start", "first.stop", "second.start", "second.stop"));
}

// One way for the player to go away; `remove` also gets the engine because destruction is asked of
// it.
struct GoneCase {
  const char* name;
  std::function<void(platform::Engine&, platform::SceneObject&)> remove;
};

// The player switched off or removed while inside still leaves the volume, at once or with the
// destruction, and the exit volume fires for it.
TEST_F(OnPlayerExitTriggerTest, APlayerThatGoesAwayInsideTheVolumeLeavesIt) {
  const GoneCase cases[] = {
      {"deactivated", [](platform::Engine&, platform::SceneObject& p) { p.SetActive(false); }},
      {"collider disabled",
       [](platform::Engine&, platform::SceneObject& p) { p.Find<platform::BoxCollider>()->SetEnabled(false); }},
      {"destroyed", [](platform::Engine& e, platform::SceneObject& p) { e.Destroy(p); }},
  };
  for (const GoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SceneObject* player = nullptr;
    Build([&](platform::Engine&) {
      Handler(Volume<OnPlayerExitTrigger>("Out"), "left");
      player = &Walker("player");
    });
    Frames(1, kStep);
    Walk(*player, kInside);
    c.remove(engine, *player);
    Frames(2, kStep);
    // The journal was not emptied after the walk in, so this list also shows that entering fired
    // nothing.
    EXPECT_THAT(Take(), ElementsAre("left.start", "left.stop"));
  }
}

}  // namespace
