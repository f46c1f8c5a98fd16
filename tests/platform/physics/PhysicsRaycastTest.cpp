/*
 * Sets colliders along the z axis, casts rays from the origin and checks which one is reported and
 * how far away it is. Expected distances are the centre's z less half the depth, so a unit box at
 * 5 is met at 4.5. Changes to position, shape, layer or enabled state are followed by a query with
 * no frame in between, because a ray has to see the scene as it is now. Destroyed objects are the
 * exception: a frame runs before the next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/Physics.h"
#include "support/PhysicsScene.h"

using platform::Physics;
using platform::TriggerHits;
using platform::Vector3;

namespace {

constexpr float kNear = 2e-3f;  // Bullet's ray test meets curved shapes within a millimetre or two

const Vector3 kOrigin(0.0f);
const Vector3 kAlongZ(0.0f, 0.0f, 1.0f);

class Raycast : public PhysicsTest {};

// Turns a miss into a name too, so a failed comparison shows what was hit and an empty result is
// not dereferenced.
std::string HitName(const std::optional<platform::RayHit>& hit) { return hit ? hit->object->Name() : "none"; }

TEST_F(Raycast, ReportsTheNearestColliderWithItsPointAndDistance) {
  // The far box is created first, so taking the first one found would give the wrong answer.
  // "Aside" is nearer still, but spans x 2.5 to 3.5 and is missed by the ray.
  Box("Far", Vector3(0, 0, 8));
  Box("Near", Vector3(0, 0, 5));
  Box("Aside", Vector3(3, 0, 2));

  const auto hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_EQ(hit->collider, hit->object->Find<platform::Collider>());
  EXPECT_NEAR(hit->distance, 4.5f, kNear);
  EXPECT_NEAR(hit->point.z, 4.5f, kNear);
  EXPECT_NEAR(hit->point.x, 0.0f, kNear);
}

TEST_F(Raycast, DirectionNeedNotBeUnitLength) {
  Box("Target", Vector3(0, 0, 5));
  // Length and distance are both in world units. If the direction's length counted, the ray would
  // reach only 10 * 0.01 = 0.1 and miss the box.
  const auto hit = Physics::Raycast(kOrigin, kAlongZ * 0.01f, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, kNear);
}

TEST_F(Raycast, MeetsEachShapeAtItsSurface) {
  struct Case {
    const char* name;
    std::function<void(platform::SceneObject&)> add;
    // With the centre at z 5: the box gives 5 - 1, the sphere 5 - 1.5 and the capsule 5 - 0.5. The
    // last box is moved by -1 to z 4 and has the default size of 1, so 4 - 0.5 = 3.5.
    float expected;  // distance from the origin to the surface along +z
  } cases[] = {
      {"box 2x2x2", [](platform::SceneObject& o) { o.AddComponent<platform::BoxCollider>().SetSize(Vector3(2.0f)); },
       4.0f},
      {"sphere r 1.5", [](platform::SceneObject& o) { o.AddComponent<platform::SphereCollider>().SetRadius(1.5f); },
       3.5f},
      {"upright capsule r 0.5",
       [](platform::SceneObject& o) { o.AddComponent<platform::CapsuleCollider>(); }, 4.5f},
      {"box off centre", [](platform::SceneObject& o) { o.AddComponent<platform::BoxCollider>().SetCenter(Vector3(0, 0, -1)); },
       3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SceneObject& o = Object("Shape", Vector3(0, 0, 5));
    c.add(o);
    const auto hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.expected, kNear);
    // The next shape goes to the same place, so this one must be gone first; the frame completes
    // its removal.
    engine.Destroy(o);
    Frames(1);
  }
}

TEST_F(Raycast, StopsAtItsLength) {
  Box("Target", Vector3(0, 0, 5));  // near face at 4.5
  EXPECT_FALSE(Physics::Raycast(kOrigin, kAlongZ, 4.4f));
  EXPECT_TRUE(Physics::Raycast(kOrigin, kAlongZ, 4.6f));
  // An endless ray is allowed, unlike the zero and negative lengths refused below.
  EXPECT_TRUE(Physics::Raycast(kOrigin, kAlongZ, std::numeric_limits<float>::infinity()));
}

TEST_F(Raycast, RefusesBadRaysWithoutAHit) {
  // Stands in the way so that a ray wrongly let through would have something to hit.
  Box("Target", Vector3(0, 0, 5));
  EXPECT_FALSE(Physics::Raycast(kOrigin, Vector3(0.0f), 100.0f));
  EXPECT_FALSE(Physics::Raycast(kOrigin, kAlongZ, 0.0f));
  EXPECT_FALSE(Physics::Raycast(kOrigin, kAlongZ, -1.0f));
  EXPECT_FALSE(Physics::Raycast(kOrigin, Vector3(std::nanf(""), 0, 1), 100.0f));
}

TEST_F(Raycast, PassesCollidersOffItsLayerMask) {
  platform::SceneObject& near = Box("Near", Vector3(0, 0, 5)).Owner();
  near.SetLayer(3);
  Box("Far", Vector3(0, 0, 8)).Owner().SetLayer(4);

  // A collider off the mask does not block the ray either: it goes on through "Near" and reports
  // the box behind.
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f, platform::LayerBit(4))), "Far");
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f, platform::LayerBit(3) | platform::LayerBit(4))), "Near");
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f, platform::LayerBit(5))), "none");
  // The layer is read at the query: moving an object to another layer counts at once.
  near.SetLayer(4);
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f, platform::LayerBit(4))), "Near");
}

TEST_F(Raycast, TriggerVolumesCountAsTheQueryOrTheSettingSays) {
  // The volume stands in front of the wall, so the name reported tells whether triggers counted.
  Box("Volume", Vector3(0, 0, 5), Vector3(1.0f), true);
  Box("Wall", Vector3(0, 0, 8));
  struct Case {
    bool setting;
    // Ignore and Count decide for themselves, and only Setting looks at the project setting. The
    // table holds all six combinations.
    TriggerHits query;
    const char* expected;
  } cases[] = {
      {true, TriggerHits::Setting, "Volume"}, {false, TriggerHits::Setting, "Wall"},
      {true, TriggerHits::Ignore, "Wall"},    {false, TriggerHits::Count, "Volume"},
      {true, TriggerHits::Count, "Volume"},   {false, TriggerHits::Ignore, "Wall"},
  };
  // Has to come before the loop, which changes the setting.
  EXPECT_TRUE(Physics::RaysHitTriggers()) << "the project setting starts on";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("setting ") + (c.setting ? "on" : "off") + ", query " + std::to_string(int(c.query)));
    Physics::SetRaysHitTriggers(c.setting);
    EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f, platform::kAllLayers, c.query)), c.expected);
  }
}

TEST_F(Raycast, PassesCollidersThatTakeNoPart) {
  platform::BoxCollider& near = Box("Near", Vector3(0, 0, 5));
  platform::BoxCollider& holder = Box("Holder", Vector3(0, 0, 6));
  Box("Far", Vector3(0, 0, 8));

  near.SetEnabled(false);
  // The ray passes "Near" but still meets "Holder", so one disabled collider does not affect the
  // next.
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f)), "Holder") << "a disabled collider is passed at once";
  holder.Owner().SetActive(false);
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f)), "Far") << "one on an inactive object too";
  near.SetEnabled(true);
  // Switching it on again counts at once as well, while "Holder" is still inactive.
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f)), "Near");
  engine.Destroy(near.Owner());
  Frames(1);
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f)), "Far") << "a destroyed one is gone";
}

TEST_F(Raycast, ReportsAChildColliderAsItsOwnObject) {
  platform::SceneObject& parent = Object("Parent", Vector3(0, 0, 5));
  // The body sits on the parent and the shape on the child. The hit must name the object that
  // holds the collider, not the one that holds the body.
  parent.AddComponent<platform::RigidBody>().SetKinematic(true);
  platform::SceneObject& child = Object("Child", Vector3(0, 0, 5), &parent.GetTransform());
  child.AddComponent<platform::BoxCollider>();

  const auto hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &child);
  EXPECT_EQ(hit->collider, child.Find<platform::Collider>());
}

TEST_F(Raycast, DoesNotMeetAColliderHoldingItsOrigin) {
  // The box reaches from -1 to 1 around the origin, so the ray leaves through its face at z 1;
  // that way out is not reported.
  Box("Around", kOrigin, Vector3(2.0f));
  Box("Beyond", Vector3(0, 0, 5));
  EXPECT_EQ(HitName(Physics::Raycast(kOrigin, kAlongZ, 100.0f)), "Beyond");
}

TEST_F(Raycast, SeesObjectsMovedByCodeAtOnceEvenWithoutPhysicsSteps) {
  // With time standing still the frame below advances no physics step, so the move can only be
  // seen if the query itself takes up the current transforms.
  engine.SetTimeScale(0.0f);
  platform::BoxCollider& box = Box("Box", Vector3(0, 0, 5));
  Frames(1);
  box.OwnTransform().SetPosition(Vector3(0, 0, 9));
  auto hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, kNear);

  platform::SceneObject& parent = Object("Parent", Vector3(0.0f));
  box.OwnTransform().SetParent(&parent.GetTransform());
  parent.GetTransform().SetLocalScale(Vector3(2.0f));  // the child now sits at z 18, 2 units deep
  hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  // The doubled scale moves the centre from 9 to 18 and the half depth from 0.5 to 1, so 18 - 1 =
  // 17.
  EXPECT_NEAR(hit->distance, 17.0f, kNear) << "a parent's move and scale carry the collider along";
}

TEST_F(Raycast, SeesShapeChangesAtOnce) {
  platform::BoxCollider& box = Box("Box", Vector3(0, 0, 5));
  box.SetSize(Vector3(4.0f));
  auto hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  // Half of the new depth is 2, so the near face is at 5 - 2 = 3; moving the centre by 1 below
  // brings it to 6 - 2 = 4.
  EXPECT_NEAR(hit->distance, 3.0f, kNear);
  box.SetCenter(Vector3(0, 0, 1));
  hit = Physics::Raycast(kOrigin, kAlongZ, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, kNear);
}

}  // namespace
