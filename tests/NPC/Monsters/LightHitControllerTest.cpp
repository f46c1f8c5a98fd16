/*
 * Checks that a trigger volume raises HitByLightEvent once for each collider with the light tag
 * that enters it, and for no other contact. The fixture places the component on a box at the
 * origin and journals each event with its frame number. Other boxes start ten units away and are
 * moved by setting their position, and the next frame's physics step finds the contact, so the
 * tests alternate moves with Frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "NPC/Monsters/LightHitController.h"
#include "platform/physics/BoxCollider.h"
#include "support/FieldAssign.h"
#include "support/PhysicsScene.h"
#include "support/TraceRecorder.h"

namespace {

// A monster's trigger volume with its light-hit component, and colliders that move into it.
class LightHitControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    platform::BoxCollider& volume = Box("Monster", {0.0f, 0.0f, 0.0f}, platform::Vector3(2.0f), true);
    controller = &volume.Owner().AddComponent<LightHitController>();
    // Must equal the tag the tests give their light boxes, or no contact would count.
    AssignField(*controller, "_lightTag", std::string("Light"));
    controller->HitByLightEvent.Subscribe(this, &LightHitControllerTest::OnHit);
  }
  // A collider tagged `tag` that moves into the volume at the next physics step.
  platform::BoxCollider& Incoming(const std::string& name, const std::string& tag) {
    platform::BoxCollider& box = Box(name, {10.0f, 0.0f, 0.0f}, platform::Vector3(0.5f), true);
    box.Owner().SetTag(tag);
    return box;
  }
  void OnHit() { journal.Add("hit in frame " + std::to_string(engine.FrameCount())); }

  LightHitController* controller = nullptr;
};

TEST_F(LightHitControllerTest, EachLightContactRaisesOnceAndStayingOrLeavingRaisesNothing) {
  platform::BoxCollider& a = Incoming("Burst A", "Light");
  platform::BoxCollider& b = Incoming("Burst B", "Light");
  // Frame 1 runs with the boxes outside, so the move is a real entry and is reported in frame 2.
  Frames(1, kStep);
  a.OwnTransform().SetPosition({0.0f, 0.0f, 0.0f});
  b.OwnTransform().SetPosition({0.5f, 0.0f, 0.0f});
  Frames(1, kStep);
  // Two boxes entering in one step give two events; they are not merged.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"hit in frame 2", "hit in frame 2"}));
  Frames(3, kStep);
  a.OwnTransform().SetPosition({10.0f, 0.0f, 0.0f});
  Frames(2, kStep);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"hit in frame 2", "hit in frame 2"}))
      << "staying and leaving raise nothing";
}

TEST_F(LightHitControllerTest, OtherTagsAndUntaggedCollidersRaiseNothing) {
  platform::BoxCollider& player = Incoming("Player", "Player");
  platform::BoxCollider& rock = Incoming("Rock", "Untagged");
  player.OwnTransform().SetPosition({0.0f, 0.0f, 0.0f});
  rock.OwnTransform().SetPosition({0.0f, 0.5f, 0.0f});
  Frames(2, kStep);
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(LightHitControllerTest, TheTraceHearsEachLightContactOnceAndNoOtherContact) {
  const TraceRecorder trace;
  platform::BoxCollider& light = Incoming("Burst", "Light");
  platform::BoxCollider& player = Incoming("Player", "Player");
  Frames(1, kStep);
  light.OwnTransform().SetPosition({0.0f, 0.0f, 0.0f});
  player.OwnTransform().SetPosition({0.5f, 0.0f, 0.0f});
  Frames(4, kStep);
  // The player enters in the same step and adds no line, nor do the three further frames inside.
  EXPECT_EQ(trace.Of({"monster"}), std::vector<std::string>{"monster hit by light 'Monster'"});
}

}  // namespace
