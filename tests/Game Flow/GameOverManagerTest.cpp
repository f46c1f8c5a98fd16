/*
 * Checks what happens when the player is captured: the listed monsters stop hunting for a while,
 * an advert is asked for and the capture is reported. The first test covers how the manager
 * registers as a service across level loads. The others spawn two monsters and recording services
 * that write into one shared list, so the order of calls between services can be compared. A reset
 * monster shows in two ways, through its disabled behaviour tree and through the running routine
 * that will enable it again.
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

  // Loading again replaces the level, so `first` must not be used from here on; the manager is
  // looked up anew.
  LoadText(R"({"objects": [{"name": "Game Over", "components": [{"type": "GameOverManager"}]}]})");
  EXPECT_EQ(GameOverManager::Instance.Get(), &On<GameOverManager>("Game Over")) << "the reloaded level's own";

  engine.UnloadScene();
  EXPECT_FALSE(GameOverManager::Instance.IsLive()) << "one left from an unloaded level tests as absent";
}

// Two hunting monsters "A" and "B" on the box floor, the game-over service listing some of them,
// and the advert and analytics services as recording doubles when the case has them.
struct ResetCase {
  const char* name;
  std::vector<int> listed;  // 0 for A, 1 for B, -1 for an empty entry
  bool ads;
  bool analytics;
  // The expected calls in order, across both services.
  std::vector<std::string> calls;
  int routinesA;  // re-enable routines running on each monster
  int routinesB;
};

class GameOverReset : public TreeTest, public BoxLevel, public ::testing::WithParamInterface<ResetCase> {
 protected:
  // Only `listed`, `ads` and `analytics` shape the scene; the other members of the case are
  // expectations for the test to check.
  void Spawn(const ResetCase& c) {
    platform::BehaviourTreeFile& file =
        TreeFile(R"({"root": {"task": "Probe", "fields": {"label": "hunt", "answers": "R"}}})");
    Build([&](platform::Engine& e) {
      Floor(e);
      for (const char* name : {"A", "B"}) {
        platform::SceneObject& o = e.CreateObject(name);
        o.AddComponent<platform::RigidBody>().SetKinematic(true);
        o.AddComponent<platform::NavMeshAgent>();
        o.AddComponent<platform::BehaviourTree>().SetTreeFile(&file);
        monsters.push_back(&o.AddComponent<Monster>());
      }
      manager = &e.CreateObject("Game Over").AddComponent<GameOverManager>();
      std::vector<Monster*> list;
      // An index of -1 becomes a null entry, the way an unfilled slot in the list looks to the
      // manager.
      for (int index : c.listed) list.push_back(index < 0 ? nullptr : monsters[static_cast<std::size_t>(index)]);
      AssignField(*manager, "_monsters", list);
      // Both doubles write to the same list, which is what makes the advert-before-report order
      // visible. Without the service object the manager finds none and has to go on.
      if (c.ads) e.CreateObject("Ads").AddComponent<RecordingAds>().calls = &calls;
      if (c.analytics) e.CreateObject("Analytics").AddComponent<RecordingAnalytics>().calls = &calls;
    });
    // One frame lets the new components start up before a test calls the manager.
    Frames(1);
  }
  // A monster counts as hunting while its behaviour tree is enabled.
  bool Hunting(int index) const { return monsters[static_cast<std::size_t>(index)]->Owner().Find<platform::BehaviourTree>()->Enabled(); }

  std::vector<Monster*> monsters;
  GameOverManager* manager = nullptr;
  std::vector<std::string> calls;
};

TEST_P(GameOverReset, ResetsTheListedMonstersThenAsksForAnAdvertAndReports) {
  const ResetCase& c = GetParam();
  Spawn(c);
  // No frame runs between this call and the checks, so the resets, the advert request and the
  // report must all be done when it returns.
  manager->OnPlayerCaptured();
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(monsters[0]->RunningRoutineCount(), c.routinesA);
  EXPECT_EQ(monsters[1]->RunningRoutineCount(), c.routinesB);
  EXPECT_EQ(Hunting(0), c.routinesA == 0);
  EXPECT_EQ(Hunting(1), c.routinesB == 0) << "a monster not listed keeps hunting";
}

// "ListedTwice" expects two routines on A, as the manager resets a monster once per entry and does
// not filter duplicates. "EmptyEntryIsSkipped" puts the null entry first, so B is reset only if
// the loop goes on past it. The last two cases take one service away and expect the other to be
// called all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverReset,
    ::testing::Values(
        ResetCase{"EmptyList", {}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"}, 0, 0},
        ResetCase{"OneListed", {0}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"}, 1, 0},
        ResetCase{"ListedTwice", {0, 0}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"}, 2, 0},
        ResetCase{"EmptyEntryIsSkipped", {-1, 1}, true, true, {"interstitial MonsterCapturePlayer", "PlayerCaptured"},
                  0, 1},
        ResetCase{"NoAdvertService", {0, 1}, false, true, {"PlayerCaptured"}, 1, 1},
        ResetCase{"NoAnalyticsService", {0, 1}, true, false, {"interstitial MonsterCapturePlayer"}, 1, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameOverReset, TwoCapturesInARowResetTheListedMonstersEachTime) {
  // This is a TEST_F on a parameterised fixture, where GetParam has no value, so the case is
  // written out here. Its empty `calls` and zero counts are never read.
  Spawn(ResetCase{"", {0}, true, true, {}, 0, 0});
  manager->OnPlayerCaptured();
  Frames(15);  // 1.5 s: hunting again
  // Without this check the second reset would prove nothing, since a monster that never resumed
  // would look reset as well.
  ASSERT_TRUE(Hunting(0));
  manager->OnPlayerCaptured();
  EXPECT_FALSE(Hunting(0));
  EXPECT_EQ(calls, (std::vector<std::string>{"interstitial MonsterCapturePlayer", "PlayerCaptured",
                                                     "interstitial MonsterCapturePlayer", "PlayerCaptured"}));
}

}  // namespace
