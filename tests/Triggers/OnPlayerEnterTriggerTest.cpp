#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Triggers/OnPlayerEnterTrigger.h"
#include "Triggers/OnPlayerExitTrigger.h"
#include "Triggers/PlayerVolumes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using OnPlayerEnterTriggerTest = PlayerVolumeTest;

// The enter volume fires at each entry, the exit volume at each leaving, for the player only.
TEST_F(OnPlayerEnterTriggerTest, PlayerVolumesFireAtEachCrossingOfAPlayerCollider) {
  platform::SceneObject* player = nullptr;
  platform::SceneObject* crate = nullptr;
  Build([&](platform::Engine&) {
    auto& in = Volume<OnPlayerEnterTrigger>("In");
    in.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Handler(in, "entered");
    auto& out = Volume<OnPlayerExitTrigger>("Out");
    out.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Handler(out, "left");
    player = &Walker("player");
    crate = &Walker("crate", "Untagged");
  });
  Frames(1, kStep);
  Walk(*crate, kInside);
  Walk(*crate, kOutside);
  EXPECT_THAT(Take(), IsEmpty());
  Walk(*player, kInside);
  EXPECT_THAT(Take(), ElementsAre("entered.start", "entered.stop"));
  Walk(*player, kOutside);
  EXPECT_THAT(Take(), ElementsAre("left.start", "left.stop"));
  Walk(*player, kInside);
  Walk(*player, kOutside);
  EXPECT_THAT(Take(), ElementsAre("entered.start", "entered.stop", "left.start", "left.stop"));
}

// The tag is the collider's own scene object's: a tagged parent does not make its child's
// collider the player's.
TEST_F(OnPlayerEnterTriggerTest, OnlyTheCollidersOwnObjectsTagCounts) {
  platform::SceneObject* body = nullptr;
  Build([&](platform::Engine&) {
    Handler(Volume<OnPlayerEnterTrigger>("In"), "entered");
    auto& rig = engine.CreateObject("rig");
    rig.SetTag("Player");
    rig.GetTransform().SetPosition(kOutside);
    body = &engine.CreateObject("body", &rig.GetTransform());
    body->AddComponent<platform::BoxCollider>();
  });
  Frames(1, kStep);
  Walk(body->GetTransform().Parent()->Owner(), kInside);
  EXPECT_THAT(Take(), IsEmpty());
}

// A handler that deactivates the volume's own object inside the raise: the raise still reaches
// the next handler, and the volume fires nothing more while it is off.
TEST_F(OnPlayerEnterTriggerTest, AHandlerSwitchingTheVolumeOffInsideTheRaiseIsSafe) {
  platform::SceneObject* player = nullptr;
  platform::SceneObject* volume = nullptr;
  Build([&](platform::Engine&) {
    volume = &Volume<OnPlayerEnterTrigger>("Door");
    auto& first = volume->AddComponent<SimpleHandler>();
    auto& close = Make<DummyAction>("close");
    SetField(first, "_actions", StepList({&close}));
    Watch(close, "close").onStart = [&] { volume->SetActive(false); };
    Handler(*volume, "after");
    player = &Walker("player");
  });
  Frames(1, kStep);
  Walk(*player, kInside);
  EXPECT_THAT(Take(), ElementsAre("close.start", "close.stop", "after.start", "after.stop"));
  Walk(*player, kOutside);
  Walk(*player, kInside);
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
