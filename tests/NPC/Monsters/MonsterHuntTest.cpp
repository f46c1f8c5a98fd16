// The demo level file, played in the test's own frames: its monster patrols its post, sees the
// player, chases it over the navigation mesh and catches it; the soft reset puts both back; then
// the light attack drives the monster into its hit branch.
#include <gtest/gtest.h>

#include <cmath>

#include "Character/Character.h"
#include "NPC/Monsters/Monster.h"
#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/SceneFile.h"
#include "support/SceneFileTest.h"

using platform::Vector3;

namespace {

// Sixty frames make one second, which gives the frame counts below their meaning.
constexpr float kFrame = 1.0f / 60.0f;

// Height is left out, so objects whose origins lie at different heights can still count as being
// at the same place.
float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class MonsterHuntTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    // The root comes first because the level path is relative to it.
    Store().SetRoot(GAME_SOURCE_DIR);
    LoadLevel("Assets/_Scenes/Demo.scene");
    // The pause happens during this first step, so the time scale is set after it; set earlier, it
    // would be overwritten.
    engine.Step(kFrame);  // the menu pauses the level
    engine.SetTimeScale(1.0f);
    monster = &Named("Monster");
    eye = &Named("Eye").GetTransform();
    // The character instance and the named objects exist once the level is loaded, so they are
    // looked up last.
    player = &Character::Instance->Transform();
    camera = &Named("Main Camera").GetTransform();
    tree = monster->Find<platform::BehaviourTree>();
    agent = monster->Find<platform::NavMeshAgent>();
  }

  // Steps frames until `done` holds, at most `limit`; false when it never did.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame. The default of 600 frames is 10 s.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }
  // The task found is used without a check, so the branch name must exist in the level's tree.
  bool Running(const char* branch) const { return tree->FindTask(branch)->IsRunning(); }

  platform::SceneObject* monster = nullptr;
  platform::Transform* eye = nullptr;
  platform::Transform* player = nullptr;
  platform::Transform* camera = nullptr;
  platform::BehaviourTree* tree = nullptr;
  platform::NavMeshAgent* agent = nullptr;
};

TEST_F(MonsterHuntTest, TheMonsterCatchesThePlayerThenTheLightDrivesItOff) {
  // Both positions are taken before the hunt, as the soft reset is measured against them.
  const Vector3 monsterStart = monster->GetTransform().Position();
  const Vector3 playerStart = player->Position();
  ASSERT_TRUE(StepUntil([&] { return Running("Chase"); })) << "it sees the player from its post";
  ASSERT_TRUE(agent->IsOnMesh());

  ASSERT_TRUE(StepUntil([&] { return Running("Capture"); })) << "it reaches the player";
  EXPECT_LT(Across(monster->GetTransform().Position(), playerStart), 1.7f);
  const Vector3 caughtAt = player->Position();
  const float cameraToEye = glm::distance(camera->Position(), eye->Position());
  // Forward is held for a full second, so a player whose controls still worked would clearly move.
  engine.System<platform::Input>().SetRawAxis(platform::InputAxis::Vertical, 1.0f);
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);
  EXPECT_LT(Across(player->Position(), caughtAt), 0.05f) << "the player's controls are frozen";
  EXPECT_LT(glm::distance(camera->Position(), eye->Position()), cameraToEye - 0.3f) << "the camera flies to the look point";
  // A dot product of 0.95 allows about 18 degrees between the view direction and the look point.
  EXPECT_GT(glm::dot(camera->Forward(), glm::normalize(eye->Position() - camera->Position())), 0.95f)
      << "the camera faces the look point";
  // The axis is released before the reset; otherwise the player could walk off its start pose
  // before it is checked.
  engine.System<platform::Input>().SetRawAxis(platform::InputAxis::Vertical, 0.0f);

  ASSERT_TRUE(StepUntil([&] { return !tree->Enabled(); })) << "the capture ends with the soft reset";
  EXPECT_FALSE(agent->Enabled());
  engine.Step(kFrame);
  engine.Step(kFrame);  // a physics step has come
  EXPECT_LT(Across(monster->GetTransform().Position(), monsterStart), 0.05f) << "the monster at its start pose";
  EXPECT_LT(Across(player->Position(), playerStart), 0.05f) << "the player at its start pose";
  // Together with the two steps above this makes 52 frames, about 0.87 s, still inside the
  // one-second wait. The next 20 frames reach 1.2 s, by when tree and agent must be on.
  for (int i = 0; i < 50; ++i) engine.Step(kFrame);
  EXPECT_FALSE(tree->Enabled()) << "off for a second";
  ASSERT_TRUE(StepUntil([&] { return tree->Enabled() && agent->Enabled(); }, 20));

  ASSERT_TRUE(StepUntil([&] { return Running("Chase"); }, 60)) << "it hunts again";
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  // The key is down for a single frame, which has to be enough to set off the attack.
  engine.System<platform::Input>().ChangeKey(platform::Key::Q, true);
  engine.Step(kFrame);
  engine.System<platform::Input>().ChangeKey(platform::Key::Q, false);
  ASSERT_TRUE(StepUntil([&] { return Running("Stunned"); }, 10)) << "the light hit turns it to its hit branch";
  // The hiding place is copied out before the retreat, so both distances are measured to the same
  // point.
  const Vector3 hide = tree->Variables().Find("Hide")->vectorValue;
  const float before = Across(monster->GetTransform().Position(), hide);
  // Within 90 frames, 1.5 s, the monster must come more than 2 units closer.
  for (int i = 0; i < 90; ++i) engine.Step(kFrame);
  EXPECT_LT(Across(monster->GetTransform().Position(), hide), before - 2.0f) << "it retreats to its hiding place";
  EXPECT_FALSE(Running("Capture"));
}

}  // namespace
