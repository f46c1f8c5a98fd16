/*
 * Checks Instantiate on templates from the store and on live scene objects. A copy takes the whole
 * subtree with its field values; references to something inside the subtree are pointed at the
 * matching copy, while those to assets or other scene objects stay as they are. The tests compare
 * addresses to tell the two apart. They also cover when copies are created, what happens to
 * unregistered component types, and the single root a template must have.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/ObjectCopier.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/SceneFileTest.h"

using platform::Engine;
using platform::Instantiate;
using platform::ObjectTemplate;
using platform::SceneObject;
using platform::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ObjectCopierTest : public SceneFileTest {
 protected:
  // Repeated calls return the same template, as the store loads a file once, so several copies can
  // be made from one source.
  const ObjectTemplate& Effect() { return Store().Load<ObjectTemplate>("Assets/Templates/Effect.template"); }
};

TEST_F(ObjectCopierTest, TemplateCopyPointsItsInnerReferencesAtTheCopyAndKeepsOuterOnes) {
  LoadLevel("Assets/_Scenes/First.scene");
  SceneObject& spawn = engine.CreateObject("Spawn");
  // Moved away from the origin so that local and world positions differ: the parent's (10, 0, 0)
  // plus the template's (0, 0, 1) gives (10, 0, 1).
  spawn.GetTransform().SetLocalPosition(Vector3(10, 0, 0));
  const ObjectTemplate& effect = Effect();

  SceneObject& copy = Instantiate(effect, &spawn.GetTransform());

  EXPECT_EQ(copy.Name(), "Effect");
  EXPECT_EQ(copy.GetTransform().Parent(), &spawn.GetTransform());
  EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(0, 0, 1)) << "the template's pose, relative to the parent";
  EXPECT_EQ(copy.GetTransform().Position(), Vector3(10, 0, 1));
  ASSERT_EQ(copy.GetTransform().Children().size(), 1u);
  SceneObject& spark = copy.GetTransform().Children()[0]->Owner();
  EXPECT_EQ(spark.Name(), "Spark");
  EXPECT_FALSE(spark.ActiveSelf());

  const TestMover& mover = *copy.Find<TestMover>();
  const TestMover& sparkMover = *spark.Find<TestMover>();
  // The two movers refer to each other, so neither reference can be settled before both copies
  // exist. Each must lead to the other copy, not back into the template.
  EXPECT_EQ(mover._partner.Get(), &sparkMover);
  EXPECT_EQ(mover._target.Get(), &spark);
  EXPECT_EQ(mover._spot.Get(), &spark.GetTransform());
  ASSERT_EQ(mover._entries.size(), 1u);
  EXPECT_EQ(mover._entries[0]._who.Get(), &sparkMover) << "references inside nested records are remapped too";
  EXPECT_EQ(sparkMover._partner.Get(), &mover);
  EXPECT_EQ(sparkMover._speed, 9.0f);
  EXPECT_EQ(mover._item.Get(), &Store().Load<TestItem>("Assets/Items/Key.asset")) << "assets are shared";

  // The template itself is untouched and stays outside the scene.
  const TestMover& original = *effect.Root().Find<TestMover>();
  // Follows the template's own reference to its child and up to the parent. Arriving at the
  // template's root shows that remapping changed the copy alone.
  EXPECT_EQ(&original._partner->Owner().GetTransform().Parent()->Owner(), &effect.Root());
  EXPECT_FALSE(original.IsCreated());
  // Spawn is one of the two. The copy hangs below it and the template is in no scene, so neither
  // adds a root.
  EXPECT_EQ(engine.Roots().size(), 2u);
}

TEST_F(ObjectCopierTest, ACopyMadeDuringAFrameIsCreatedInsideTheCallWithItsFieldsInPlace) {
  LoadLevel("Assets/_Scenes/First.scene");
  // Drops the lines written while the scene loaded, so that the journal holds those of the copies
  // alone.
  journal.Clear();
  Frames(1);

  // No frame runs between these calls and the journal check, so the lines must have been written
  // inside Instantiate. They show the speed and partner already filled in.
  SceneObject& first = Instantiate(Effect());
  SceneObject& second = Instantiate(Effect());

  // The child is inactive, so only each root's mover is created.
  EXPECT_THAT(journal.entries, ElementsAre("Effect: speed 1.500000, partner Spark, waypoints 0",
                                           "Effect: speed 1.500000, partner Spark, waypoints 0"));
  // Each copy has a partner of its own; equal addresses would mean that references leaked from one
  // copy to the other.
  EXPECT_NE(first.Find<TestMover>()->_partner.Get(), second.Find<TestMover>()->_partner.Get());
  EXPECT_TRUE(first.Find<TestMover>()->IsActiveAndEnabled());
}

TEST_F(ObjectCopierTest, CopyingALiveObjectRemapsInsideAndKeepsReferencesToTheRestOfTheScene) {
  LoadLevel("Assets/_Scenes/AllKinds.scene");
  SceneObject& player = Named("Player");
  SceneObject& hidden = Named("Hidden");
  TestMover& mover = *player.Find<TestMover>();
  mover._target = &hidden;  // outside what is copied
  mover._count = 12;        // a run-time value travels with the copy
  // Set on the live child, to be found again on the copied one at the end.
  player.GetTransform().Children()[0]->Owner().Find<TestMover>()->SetEnabled(true);

  // Into the original's own subtree: the copy must not copy itself.
  SceneObject& copy = Instantiate(player, &player.GetTransform());

  // Only the hand is expected. Had the children been gathered after the copy was attached to the
  // player, the copy would contain itself.
  ASSERT_EQ(copy.GetTransform().Children().size(), 1u);
  SceneObject& hand = copy.GetTransform().Children()[0]->Owner();
  const TestMover& copied = *copy.Find<TestMover>();
  EXPECT_EQ(copied._target.Get(), &hidden);
  EXPECT_EQ(copied._partner.Get(), hand.Find<TestMover>());
  EXPECT_EQ(hand.Find<TestMover>()->_partner.Get(), &copied);
  EXPECT_EQ(copied._count, 12);
  EXPECT_TRUE(hand.Find<TestMover>()->Enabled());
  EXPECT_EQ(copy.Tag(), "Player");
  EXPECT_EQ(copy.Layer(), 8);
  // The original now has its hand and the copy as children.
  EXPECT_EQ(player.GetTransform().Children().size(), 2u);
}

TEST_F(ObjectCopierTest, AReferenceInACopiedListNamesItsFieldOnceItsTargetIsGone) {
  LoadLevel("Assets/_Scenes/First.scene");
  SceneObject& copy = Instantiate(Effect());
  const TestMover& mover = *copy.Find<TestMover>();
  ASSERT_EQ(mover._entries.size(), 1u);
  // Only the child is destroyed, so the mover on the copy's root stays valid. The flush carries
  // out the destruction now, before the reference is followed.
  engine.Destroy(copy.GetTransform().Children()[0]->Owner());
  engine.FlushDestructions();

  try {
    *mover._entries[0]._who;
    FAIL() << "a reference to a destroyed copy answered";
  } catch (const platform::MissingReference& e) {
    // The name is that of the field within the nested record, not of the list _entries that holds
    // it.
    EXPECT_EQ(e.FieldName(), "_who");
  }
}

TEST_F(ObjectCopierTest, AComponentOfAnUnregisteredTypeIsLeftOutWithAnErrorLine) {
  Build([](Engine& e) {
    SceneObject& o = e.CreateObject("Odd");
    o.AddComponent<TestUnregistered>();
    // A registered type added after the unregistered one: its value in the copy shows that copying
    // goes on past the component left out.
    o.AddComponent<TestMarker>()._value = 3;
  });
  SceneObject& copy = Instantiate(Named("Odd"));
  EXPECT_EQ(copy.Find<TestUnregistered>(), nullptr);
  EXPECT_EQ(copy.Find<TestMarker>()->_value, 3);
  // Matches exactly one error line, so a repeated report or another error would fail here.
  EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("Cannot copy TestUnregistered on 'Odd'")));
}

TEST_F(ObjectCopierTest, ATemplateHoldsExactlyOneRoot) {
  try {
    Store().Load<ObjectTemplate>("Assets/Templates/TwoRoots.template");
    FAIL() << "accepted";
  } catch (const platform::LoadError& e) {
    EXPECT_STREQ(e.what(),
                 "Assets/Templates/TwoRoots.template: a template holds exactly one root object, not 2 (at /objects)");
  }
  // The file is refused as a whole, so neither the template nor an asset loaded for it stays in
  // the store.
  EXPECT_EQ(Store().Count(), 0u);
}

}  // namespace
