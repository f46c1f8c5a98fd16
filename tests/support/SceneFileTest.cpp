/*
 * Finds objects by name in a tree of scene objects and checks one loaded scene against literal
 * values. The check moves from the object tree through plain fields to references and assets.
 * ASSERT lines end it where going on would index or follow something absent, while EXPECT lines
 * report and carry on. The literals mirror the scene file, so the two change together.
 */
#include "support/SceneFileTest.h"

#include <glm/gtc/epsilon.hpp>

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Searches depth first, an object before its children and a whole branch before the next sibling,
// so the first match in that order wins among duplicate names. With roots Player (child Hand) and
// Hidden, a search for "Hand" visits Player, then Hand, and does not reach Hidden.
platform::SceneObject* SceneFileTest::Find(const std::vector<platform::SceneObject*>& objects,
                                           const std::string& name) {
  for (platform::SceneObject* object : objects) {
    if (object->Name() == name) return object;
    std::vector<platform::SceneObject*> children;
    // The recursion takes objects, so child transforms are turned into their owners. A leaf gives
    // an empty list, which ends the descent with null.
    for (platform::Transform* child : object->GetTransform().Children()) children.push_back(&child->Owner());
    if (platform::SceneObject* found = Find(children, name)) return found;
  }
  return nullptr;
}

void SceneFileTest::ExpectAllKindsScene() const {
  ASSERT_EQ(engine.Roots().size(), 2u);
  platform::SceneObject& player = *engine.Roots()[0];
  platform::SceneObject& hidden = *engine.Roots()[1];
  platform::SceneObject& hand = Named("Hand");
  EXPECT_EQ(player.Name(), "Player");
  EXPECT_EQ(hidden.Name(), "Hidden");
  EXPECT_EQ(hand.GetTransform().Parent(), &player.GetTransform());

  EXPECT_EQ(player.Tag(), "Player");
  EXPECT_EQ(player.Layer(), 8);
  EXPECT_EQ(hand.Tag(), "Untagged");
  EXPECT_TRUE(player.ActiveInHierarchy());
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_EQ(player.GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(player.GetTransform().LocalRotation(), Quaternion(0.8f, 0, 0.6f, 0));
  EXPECT_EQ(player.GetTransform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(hand.GetTransform().LocalPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(hand.GetTransform().LocalScale(), Vector3(1, 1, 1)) << "a field the file leaves out keeps its value";

  const TestMover& mover = *player.Find<TestMover>();
  const TestMover& handMover = *hand.Find<TestMover>();
  EXPECT_TRUE(mover._flag);
  EXPECT_EQ(mover._count, -4);
  EXPECT_EQ(mover._speed, 2.25f);
  // All 32 bits are set, a value above the range of a signed int, so this fails if the mask is
  // read as one.
  EXPECT_EQ(mover._mask, 0xFFFFFFFFu);
  EXPECT_EQ(mover._label, "runner");
  EXPECT_EQ(mover._size, Vector2(1, 2));
  EXPECT_EQ(mover._offset, Vector3(0.5f, -1, 3));
  EXPECT_EQ(mover._color, Vector4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(mover._turn, Quaternion(0.8f, 0, 0, 0.6f));
  EXPECT_EQ(mover._mode, TestMode::Run);
  EXPECT_TRUE(mover.Enabled());
  EXPECT_FALSE(handMover.Enabled());
  EXPECT_EQ(handMover._speed, 1.5f) << "a field the file leaves out keeps its constructed value";

  // References by id: an object, a component, an object's transform, an object's first TestMover.
  EXPECT_EQ(mover._target.Get(), &hand);
  EXPECT_EQ(mover._partner.Get(), &handMover);
  EXPECT_EQ(mover._spot.Get(), &hand.GetTransform());
  // The two movers name each other, so whichever is built first refers to a component that does
  // not exist yet.
  EXPECT_EQ(handMover._partner.Get(), &mover);

  ASSERT_EQ(mover._waypoints.size(), 2u);
  EXPECT_EQ(mover._waypoints[1], Vector3(1, 0, 0));
  ASSERT_EQ(mover._entries.size(), 2u);
  EXPECT_EQ(mover._entries[0]._delay, 0.5f);
  EXPECT_EQ(mover._entries[0]._who.Get(), &handMover);
  EXPECT_EQ(mover._entries[1]._delay, 1.0f);
  EXPECT_FALSE(mover._entries[1]._who.IsLive());

  // Assets: one shared object per file, whatever the spelling of its path; files may refer to each other.
  ASSERT_TRUE(mover._item.IsLive());
  EXPECT_EQ(mover._item->Id, "key");
  EXPECT_EQ(mover._item->Name(), "Key");
  EXPECT_EQ(handMover._item.Get(), mover._item.Get());
  ASSERT_TRUE(mover._item->_next.IsLive());
  EXPECT_EQ(mover._item->_next->Id, "lock");
  // Key leads to lock and lock back to the same key object, so loading has to reuse an item
  // already under way instead of reading its file again.
  EXPECT_EQ(mover._item->_next->_next.Get(), mover._item.Get());
  ASSERT_TRUE(mover._effect.IsLive());
  EXPECT_EQ(mover._effect->Root().Name(), "Effect");

  const TestMarker& marker = *hidden.Find<TestMarker>();
  // The field holds its value although creation has not run, so data is applied to inactive
  // objects too.
  EXPECT_EQ(marker._value, 7);
  EXPECT_FALSE(marker.IsCreated()) << "an inactive object's components wait for its activation";
}
