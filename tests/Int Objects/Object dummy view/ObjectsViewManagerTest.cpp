/*
 * Checks how one component finds, shows and hides object models by the id of their kind, among the
 * models below a single holder. BuildScene makes a player with the manager and five models, four
 * below the holder and one outside it, and keeps raw pointers to them in the fixture. The tests
 * then call the manager and compare Shown(), which reads each model's own active flag, and the
 * error lines logged so far. The starting state matters to these comparisons: Fuse is switched
 * off, the other four models are on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/ObjectData.h"
#include "Int Objects/Object dummy view/ObjectDummyView.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "platform/core/Engine.h"
#include "support/EngineTest.h"
#include "support/ObjectKinds.h"
#include "support/SceneFields.h"

using platform::Engine;
using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Hands (holder)
//   Group (inactive)
//     DeepKey   key
//   Key         key
//   Fuse        fuse, inactive
//   Blank       no kind
// Outside       key, not under the holder
class ObjectsViewManagerTest : public EngineTest {
 protected:
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
  std::unique_ptr<ObjectData> fuse = MakeObjectKind("fuse");
  ObjectsViewManager* manager = nullptr;
  SceneObject* hands = nullptr;
  ObjectDummyView *deepKey = nullptr, *keyView = nullptr, *fuseView = nullptr, *blank = nullptr, *outside = nullptr;

  // A null kind leaves "Info" unset, which is how Blank comes to be reported as incomplete.
  ObjectDummyView* Model(Engine& e, const char* name, SceneObject& parent, ObjectData* kind) {
    auto& view = e.CreateObject(name, &parent.GetTransform()).AddComponent<ObjectDummyView>();
    if (kind) SetField(view, "Info", kind);
    return &view;
  }

  // With withHolder false the same objects exist, but the manager's reference to the holder stays
  // unset.
  void BuildScene(bool withHolder = true) {
    Build([&](Engine& e) {
      manager = &e.CreateObject("Player").AddComponent<ObjectsViewManager>();
      hands = &e.CreateObject("Hands");
      SceneObject& group = e.CreateObject("Group", &hands->GetTransform());
      // An inactive parent proves two things: the search goes into switched-off branches, and
      // DeepKey's own flag is separate from its parent's.
      group.SetActive(false);
      deepKey = Model(e, "DeepKey", group, key.get());
      keyView = Model(e, "Key", *hands, key.get());
      fuseView = Model(e, "Fuse", *hands, fuse.get());
      fuseView->Owner().SetActive(false);
      blank = Model(e, "Blank", *hands, nullptr);
      outside = Model(e, "Outside", e.CreateObject("World"), key.get());
      if (withHolder) SetField(*manager, "_viewsHolder", &hands->GetTransform());
    });
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // The order of this list fixes the order the tests expect. It dereferences all five pointers,
    // so it must not be called once one of the models has been destroyed.
    for (ObjectDummyView* v : {deepKey, keyView, fuseView, blank, outside}) {
      if (v->Owner().ActiveSelf()) out.push_back(v->Owner().Name());
    }
    return out;
  }
};

TEST_F(ObjectsViewManagerTest, FindsTheFirstModelOfAKindInHierarchyOrderInactiveOnesIncluded) {
  BuildScene();
  EXPECT_EQ(manager->GetObjectView("key"), deepKey);
  EXPECT_EQ(manager->GetObjectView("fuse"), fuseView);
  // Ids are compared with case, so "Fuse" does not find "fuse".
  EXPECT_EQ(manager->GetObjectView("Fuse"), nullptr);
  EXPECT_EQ(manager->GetObjectView("lamp"), nullptr);
  EXPECT_THAT(Shown(), ElementsAre("DeepKey", "Key", "Blank", "Outside")) << "looking up shows and hides nothing";
}

TEST_F(ObjectsViewManagerTest, ShowsEveryModelOfTheKindAndHidesTheRestOfTheHolder) {
  BuildScene();
  manager->ShowObjectView("fuse");
  EXPECT_THAT(Shown(), ElementsAre("Fuse", "Outside"));
  manager->ShowObjectView("key");
  EXPECT_THAT(Shown(), ElementsAre("DeepKey", "Key", "Outside"));
  // An id that no model has still hides the ones shown before.
  manager->ShowObjectView("lamp");
  EXPECT_THAT(Shown(), ElementsAre("Outside"));
  manager->ShowObjectView("key");
  manager->HideAll();
  EXPECT_THAT(Shown(), ElementsAre("Outside"));
}

TEST_F(ObjectsViewManagerTest, AModelWithoutAKindIsReportedAndOnlyEverHidden) {
  BuildScene();
  EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("ObjectDummyView on 'Blank': field 'Info' is not set")));
  manager->ShowObjectView("");
  EXPECT_THAT(Shown(), ElementsAre("Outside"));
}

TEST_F(ObjectsViewManagerTest, KeepsTheModelsItFoundAtCreation) {
  BuildScene();
  ObjectDummyView* late = Model(engine, "Late", *hands, key.get());
  // Destruction is only requested here and carried out by the flush. After that keyView points to
  // nothing, so this test asks single models instead of calling Shown().
  engine.Destroy(keyView->Owner());
  engine.FlushDestructions();
  manager->ShowObjectView("key");
  EXPECT_TRUE(deepKey->Owner().ActiveSelf());
  EXPECT_TRUE(late->Owner().ActiveSelf()) << "a model added later is neither shown nor hidden";
  manager->HideAll();
  EXPECT_TRUE(late->Owner().ActiveSelf());
  EXPECT_EQ(manager->GetObjectView("key"), deepKey);
  // The one line dates from the build; the later show, hide and lookup add none for the destroyed
  // Key.
  EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("'Blank'"))) << "a destroyed model is passed over quietly";
}

TEST_F(ObjectsViewManagerTest, AMissingHolderIsReportedByComponentAndFieldAndLeavesNoModels) {
  BuildScene(false);
  EXPECT_THAT(ErrorLines(), ElementsAre(AllOf(HasSubstr("ObjectsViewManager on 'Player'"), HasSubstr("'_viewsHolder'"))));
  manager->ShowObjectView("key");
  manager->HideAll();
  EXPECT_EQ(manager->GetObjectView("key"), nullptr);
  // Fuse is absent because BuildScene switched it off, not because of the calls above.
  EXPECT_THAT(Shown(), ElementsAre("DeepKey", "Key", "Blank", "Outside"));
  // The count is still one after three calls, so the missing holder is reported once and not at
  // each use.
  EXPECT_EQ(ErrorLines().size(), 1u);
}

}  // namespace
