/*
 * Exercises scene objects as a tree: poses and active state passed from parent to child, moves
 * between parents, lookups by type, layers, tags and the scene list. Apart from the scene-list
 * test, which has its own engine, each test builds a scene through the fixture's Build and then
 * works on the live objects. Build callbacks hand out the addresses of what they create, so the
 * checks run on raw pointers into that scene.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"

using platform::Engine;
using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

namespace {

struct Named : platform::Script {};
struct Other : platform::Script {};
// Not a Script, so a lookup for it has to reach a component through its second base. The virtual
// destructor makes it polymorphic, which the dynamic_cast back to Marked needs.
struct Marker {
  virtual ~Marker() = default;
};
struct Marked : platform::Script, Marker {};

// Passes when each component differs by less than 1e-4; a NaN fails too, since it compares false.
// Just a is printed, so the computed value goes first and the expected one second.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

class HierarchyTest : public EngineTest {};

TEST_F(HierarchyTest, WorldPoseComposesParentPositionRotationAndScale) {
  SceneObject *parent = nullptr, *child = nullptr;
  Build([&](Engine& e) {
    parent = &e.CreateObject("P");
    child = &e.CreateObject("C", &parent->GetTransform());
  });
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  p.SetLocalScale({2, 2, 2});
  // The offset is scaled, turned and then moved by the parent: (0, 0, 1) becomes (0, 0, 2), then
  // (2, 0, 0), then (12, 0, 0).
  c.SetLocalPosition({0, 0, 1});
  ExpectNear(c.Position(), {12, 0, 0});  // forward (0,0,1) turned 90 about y is +x
  c.SetPosition({10, 4, 0});
  // The way back undoes the parent: (10, 4, 0) less (10, 0, 0) is (0, 4, 0), the turn about y
  // leaves that alone, and halving gives (0, 2, 0).
  ExpectNear(c.LocalPosition(), {0, 2, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  SceneObject *a = nullptr, *b = nullptr, *item = nullptr;
  Build([&](Engine& e) {
    a = &e.CreateObject("A");
    b = &e.CreateObject("B");
    item = &e.CreateObject("Item", &a->GetTransform());
  });
  a->GetTransform().SetLocalPosition({1, 2, 3});
  a->GetTransform().SetLocalScale({2, 2, 2});
  b->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 0, 1)));
  Transform& t = item->GetTransform();
  t.SetLocalPosition({1, 0, 0});
  const Vector3 world = t.Position();

  t.SetParent(&b->GetTransform(), true);
  ExpectNear(t.Position(), world);
  ExpectNear(t.LossyScale(), {2, 2, 2});

  t.SetParent(nullptr, true);
  ExpectNear(t.LocalPosition(), world);
  EXPECT_THAT(engine.Roots(), ::testing::ElementsAre(a, b, item));

  // With false the local numbers stay and the world position changes: (3, 2, 3) under A now means
  // (1, 2, 3) + 2 * (3, 2, 3) = (7, 6, 9).
  t.SetParent(&a->GetTransform(), false);
  ExpectNear(t.LocalPosition(), world);
  EXPECT_EQ(a->GetTransform().Children().back(), &t);
}

struct CycleCase {
  const char* name;
  bool underItself;  // else under its own child
};

class ReparentingIntoALoop : public EngineTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ReparentingIntoALoop, IsRefusedWithAnErrorLineAndChangesNothing) {
  SceneObject *a = nullptr, *child = nullptr;
  Build([&](Engine& e) {
    a = &e.CreateObject("A");
    child = &e.CreateObject("Child", &a->GetTransform());
  });
  Transform& target = GetParam().underItself ? a->GetTransform() : child->GetTransform();
  // Both targets would close a ring: A under A, or A under Child while Child is under A. The call
  // returns normally, so the refusal shows in the unchanged parents and the single error line.
  a->GetTransform().SetParent(&target);
  EXPECT_EQ(a->GetTransform().Parent(), nullptr);
  EXPECT_EQ(child->GetTransform().Parent(), &a->GetTransform());
  EXPECT_THAT(ErrorLines(), ::testing::ElementsAre("'A' is not put under '" + target.Owner().Name() +
                                                   "': that object is itself or lies below it, so the hierarchy "
                                                   "would loop."));
}

INSTANTIATE_TEST_SUITE_P(HierarchyTest, ReparentingIntoALoop,
                         ::testing::Values(CycleCase{"UnderItself", true}, CycleCase{"UnderItsOwnChild", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDeactivatesTheObject) {
  SceneObject *hidden = nullptr, *item = nullptr;
  Build([&](Engine& e) {
    hidden = &e.CreateObject("Hidden");
    hidden->SetActive(false);
    item = &e.CreateObject("Item");
  });
  EXPECT_TRUE(item->ActiveInHierarchy());
  item->GetTransform().SetParent(&hidden->GetTransform());
  EXPECT_FALSE(item->ActiveInHierarchy());
  EXPECT_TRUE(item->ActiveSelf());
}

TEST_F(HierarchyTest, LookupsBelowFollowHierarchyOrderAndSkipInactiveObjectsUnlessAsked) {
  SceneObject* root = nullptr;
  std::vector<Named*> made;
  Build([&](Engine& e) {
    root = &e.CreateObject("Root");
    SceneObject& first = e.CreateObject("First", &root->GetTransform());
    SceneObject& deep = e.CreateObject("Deep", &first.GetTransform());
    SceneObject& second = e.CreateObject("Second", &root->GetTransform());
    // Components are added to Deep first, so made holds Deep, First, Second, while the hierarchy
    // order is First, Deep, Second. A lookup that went by the order of adding would fail.
    // Switching First off hides Deep as well, which leaves Second as the one active match.
    made.push_back(&deep.AddComponent<Named>());
    made.push_back(&first.AddComponent<Named>());
    made.push_back(&second.AddComponent<Named>());
    first.SetActive(false);
  });
  std::vector<Named*> all, active;
  root->FindAllBelow<Named>(all, true);
  root->FindAllBelow<Named>(active, false);
  EXPECT_THAT(all, ::testing::ElementsAre(made[1], made[0], made[2])) << "a parent before its children";
  EXPECT_THAT(active, ::testing::ElementsAre(made[2]));
  EXPECT_EQ(root->FindBelow<Named>(), made[2]);
  EXPECT_EQ(root->FindBelow<Named>(true), made[1]);
  EXPECT_EQ(root->FindBelow<Other>(true), nullptr);
}

TEST_F(HierarchyTest, LookupByInterfaceFindsTheFirstImplementerInComponentOrder) {
  SceneObject* object = nullptr;
  Marked* marked = nullptr;
  Build([&](Engine& e) {
    object = &e.CreateObject("O");
    object->AddComponent<Named>();
    marked = &object->AddComponent<Marked>();
    object->AddComponent<Marked>();
  });
  // The plain Named comes earlier but is no Marker, so it is passed over; of the two Marked
  // components the one added first is returned.
  EXPECT_EQ(dynamic_cast<Marked*>(object->Find<Marker>()), marked);
  EXPECT_NE(object->Find<platform::Transform>(), nullptr);
}

TEST_F(HierarchyTest, LayerMasksSelectByBitAndTagsCompareExactly) {
  SceneObject* object = nullptr;
  Build([&](Engine& e) { object = &e.CreateObject("O"); });
  object->SetLayer(5);
  object->SetTag("Player");
  EXPECT_TRUE(object->InLayerMask(platform::LayerBit(5) | platform::LayerBit(1)));
  EXPECT_FALSE(object->InLayerMask(platform::LayerBit(4)));
  EXPECT_TRUE(object->CompareTag("Player"));
  EXPECT_FALSE(object->CompareTag("player"));
}

TEST_F(HierarchyTest, ANewObjectIsNamedAndActiveAtTheRootAndItsComponentsAreCreatedOnAdd) {
  Build([](Engine&) {});
  SceneObject& made = platform::CreateSceneObject();
  EXPECT_EQ(made.Name(), "New Object");
  EXPECT_TRUE(made.ActiveInHierarchy());
  Named& n = made.AddComponent<Named>();
  EXPECT_TRUE(n.IsCreated());
  EXPECT_TRUE(n.IsActiveAndEnabled());
}

TEST(SceneList, PathsAndIndicesOfTheBuildList) {
  Engine engine;
  // Registration order gives the indices: Menu is 0 and Demo is 1. An index outside that range
  // yields an empty path, and an unknown path yields -1.
  engine.RegisterScene("Assets/_Scenes/Menu.scene", [](Engine&) {});
  engine.RegisterScene("Assets/_Scenes/Demo.scene", [](Engine&) {});
  EXPECT_EQ(engine.ScenePath(1), "Assets/_Scenes/Demo.scene");
  EXPECT_EQ(engine.ScenePath(2), "");
  EXPECT_EQ(engine.ScenePath(-1), "");
  EXPECT_EQ(engine.SceneIndex("Assets/_Scenes/Menu.scene"), 0);
  EXPECT_EQ(engine.SceneIndex("Assets/_Scenes/Nope.scene"), -1);
  engine.LoadSceneNow(1);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

}  // namespace
