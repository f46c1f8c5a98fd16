/*
 * Checks what happens when the player is captured: the listed monsters go back to their starts and
 * stop hunting for a second, while an advert is asked for and the capture is reported. The first
 * test covers how the manager becomes the service of the level that holds it. The others use Spawn
 * to build two monsters, MoveAway to take them off their starts and OnPlayerCaptured to start the
 * reset, then look at positions and hunting at set times. A frame here lasts 0.1 s, so the frame
 * counts are the clock of these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game Flow/GameOverManager.h"
#include "NPC/Monsters/Monster.h"
#include "platform/behaviour/BehaviourTree.h"
#include "support/FieldAssign.h"
#include "support/MonsterDoubles.h"
#include "support/NavScene.h"
#include "support/SceneFileTest.h"
#include "support/ServiceDoubles.h"
#include "support/TreeFixture.h"

namespace {

class GameOverManagerTest : public SceneFileTest {};

TEST_F(GameOverManagerTest, ALevelFileHoldsItAndItIsTheServiceFromItsCreationOn) {
  LoadText(R"({"objects": [{"name": "Game Over", "components": [{"type": "GameOverManager"}]}]})");
  GameOverManager& first = On<GameOverManager>("Game Over");
  EXPECT_EQ(GameOverManager::Instance.Get(), &first);

  // Loading again must hand the service over to the new level's object. `first` belongs to the
  // earlier level and is not used from here on.
  LoadText(R"({"objects": [{"name": "Game Over", "components": [{"type": "GameOverManager"}]}]})");
  EXPECT_EQ(GameOverManager::Instance.Get(), &On<GameOverManager>("Game Over")) << "the reloaded level's own";

  engine.UnloadScene();
  EXPECT_FALSE(GameOverManager::Instance.IsLive()) << "one left from an unloaded level tests as absent";
}

// Two hunting monsters "A" and "B" on the box floor, the game-over service listing some of them,
// and the advert and analytics services as recording doubles when the case has them.
struct ResetCase {
  // Becomes part of the test's name in the parameterised suite, so each must be unique and free of
  // spaces.
  const char* name;
  std::vector<int> listed;  // 0 for A, 1 for B, -1 for an empty entry
  bool ads;
  bool analytics;
  // What the doubles are expected to record, in order: the advert before the report.
  std::vector<std::string> calls;
  std::vector<bool> reset;  // whether A and B are put back
};

// Six units apart, so a monster put back on the other one's start fails the position check.
const platform::Vector3 kStarts[] = {{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};

class GameOverReset : public TreeTest, public BoxLevel, public ::testing::WithParamInterface<ResetCase> {
 protected:
  // Reads only `listed`, `ads` and `analytics` of the case. Call it once per test: `monsters` is
  // appended to and not cleared, so after a second call the indices 0 and 1 would still mean the
  // first scene's monsters.
  void Spawn(const ResetCase& c) {
    platform::BehaviourTreeFile& file =
        TreeFile(R"({"root": {"task": "Probe", "fields": {"label": "hunt", "answers": "R"}}})");
    Build([&](platform::Engine& e) {
      Floor(e);
      for (std::size_t i = 0; i < 2; ++i) {
        platform::SceneObject& o = e.CreateObject(i == 0 ? "A" : "B");
        o.GetTransform().SetPosition(kStarts[i]);
        o.AddComponent<platform::RigidBody>().SetKinematic(true);
        o.AddComponent<platform::NavMeshAgent>();
        o.AddComponent<platform::BehaviourTree>().SetTreeFile(&file);
        monsters.push_back(&o.AddComponent<Monster>());
      }
      manager = &e.CreateObject("Game Over").AddComponent<GameOverManager>();
      std::vector<Monster*> list;
      // A negative index becomes a null entry and an index may occur twice, so the list can hold
      // the gaps and repeats that the manager has to cope with.
      for (int index : c.listed) list.push_back(index < 0 ? nullptr : monsters[static_cast<std::size_t>(index)]);
      AssignField(*manager, "_monsters", list);
      // Both doubles write into the same vector, which is what lets a test check the order of
      // advert and report. Without the flag the scene has no such service at all.
      if (c.ads) e.CreateObject("Ads").AddComponent<RecordingAds>().calls = &calls;
      if (c.analytics) e.CreateObject("Analytics").AddComponent<RecordingAnalytics>().calls = &calls;
    });
    Frames(1);
  }
  // Each monster walked off its start, as a chase leaves it.
  void MoveAway() {
    // A failed ASSERT leaves only this helper, not the calling test, which would then go on with
    // monsters that have not moved.
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(Agent(i).Warp(Away(i)));
    Frames(1);
  }
  static platform::Vector3 Away(std::size_t i) { return kStarts[i] + platform::Vector3(0.0f, 0.0f, 5.0f); }
  platform::NavMeshAgent& Agent(std::size_t i) const { return *monsters[i]->Owner().Find<platform::NavMeshAgent>(); }
  // Needs both the behaviour tree and the agent to be enabled; switching off either one is enough
  // for false.
  bool Hunting(std::size_t i) const {
    return monsters[i]->Owner().Find<platform::BehaviourTree>()->Enabled() && Agent(i).Enabled();
  }
  platform::Vector3 Position(std::size_t i) const { return monsters[i]->Owner().GetTransform().Position(); }

  std::vector<Monster*> monsters;
  GameOverManager* manager = nullptr;
  std::vector<std::string> calls;
};

TEST_P(GameOverReset, PutsTheListedMonstersBackToHuntASecondLaterThenAsksForAnAdvertAndReports) {
  const ResetCase& c = GetParam();
  Spawn(c);
  MoveAway();
  manager->OnPlayerCaptured();
  // Checked before any frame has run: the advert and the report do not wait for the second the
  // monsters are held back.
  EXPECT_EQ(calls, c.calls);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Hunting(i), !c.reset[i]) << "monster " << i << " at once";

  Frames(1);
  for (std::size_t i = 0; i < 2; ++i) {
    // A monster that is not listed must stay where the chase left it and, as the checks on hunting
    // show, is not paused either.
    const platform::Vector3 expected = c.reset[i] ? kStarts[i] : Away(i);
    EXPECT_NEAR(Position(i).x, expected.x, 1e-3f) << "monster " << i;
    EXPECT_NEAR(Position(i).z, expected.z, 1e-3f) << "monster " << i;
  }
  Frames(8);  // 0.9 s after the capture
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Hunting(i), !c.reset[i]) << "monster " << i << " before a second";
  // Eleven frames, 1.1 s after the capture. With the check at 0.9 s this pins the pause to about a
  // second without depending on the exact frame.
  Frames(2);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(Hunting(i)) << "monster " << i << " after a second";
  for (std::size_t i = 0; i < 2; ++i) {
    const platform::Vector3 expected = c.reset[i] ? kStarts[i] : Away(i);
    // Looked at again now that the agents are back on: hunting must not take a monster back to the
    // spot where the capture found it.
    EXPECT_NEAR(Position(i).x, expected.x, 1e-2f) << "monster " << i << " hunts on from where it stands";
  }
}

// A monster listed twice must end like one listed once, and an empty entry must not keep the one
// behind it from being reset. A service that is absent only drops its own call; the monsters are
// reset all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverReset,
    ::testing::Values(
        ResetCase{"EmptyList", {}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"}, {false, false}},
        ResetCase{"OneListed", {0}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"}, {true, false}},
        ResetCase{"ListedTwice", {0, 0}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"},
                  {true, false}},
        ResetCase{"EmptyEntryIsSkipped", {-1, 1}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"},
                  {false, true}},
        ResetCase{"NoAdvertService", {0, 1}, false, true, {"PlayerCaptured"}, {true, true}},
        ResetCase{"NoAnalyticsService", {0, 1}, true, false, {"interstitial MonsterCapturePlayer"}, {true, true}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameOverReset, TwoCapturesInARowResetTheListedMonstersEachTime) {
  // A plain TEST_F has no parameter, so GetParam() cannot be used here and the case is made by
  // hand. Its name, calls and reset values are not read.
  Spawn(ResetCase{"", {0}, true, true, {}, {true, false}});
  manager->OnPlayerCaptured();
  Frames(15);  // 1.5 s: hunting again
  ASSERT_TRUE(Hunting(0));
  MoveAway();
  manager->OnPlayerCaptured();
  EXPECT_FALSE(Hunting(0));
  Frames(1);
  // Only z is compared, since MoveAway shifts a monster by 5 along z and leaves x as it was.
  EXPECT_NEAR(Position(0).z, kStarts[0].z, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"interstitial MonsterCapturePlayer", "PlayerCaptured",
                                                     "interstitial MonsterCapturePlayer", "PlayerCaptured"}));
}

}  // namespace
