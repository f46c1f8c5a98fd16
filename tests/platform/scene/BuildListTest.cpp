/*
 * Registers lists of scenes with an engine and checks the build indices, the loading by index and
 * the refusals that follow. A scene's index is its place in the list, and a scene added later goes
 * to the end. Reloading builds the scene's objects again from the file, while assets stay in the
 * store with their run-time changes. A refused list must leave the engine without scenes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/BuildList.h"
#include "platform/scene/LoadError.h"
#include "support/SceneFileTest.h"

using platform::BuildList;
using platform::Ref;
using platform::SceneObject;

namespace {

class BuildListTest : public SceneFileTest {
 protected:
  // Registers on the fixture's own engine, so whatever a wrongly accepted list added would still
  // be there for a later SceneCount check.
  std::string RefusalOfList(const std::string& path) {
    try {
      BuildList::Register(engine, path);
    } catch (const platform::LoadError& e) {
      return e.what();
    }
    return "accepted";
  }
};

TEST_F(BuildListTest, ScenesOfTheListGetTheirBuildIndicesAndLoadFromTheirFiles) {
  BuildList::Register(engine);
  ASSERT_EQ(engine.SceneCount(), 2);
  EXPECT_EQ(engine.ScenePath(0), "Assets/_Scenes/First.scene");
  EXPECT_EQ(engine.SceneIndex("Assets/_Scenes/Second.scene"), 1);

  engine.LoadSceneNow(1);
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_EQ(Named("Flag").GetTransform().Parent(), &Named("Finish").GetTransform());
  // The index is checked straight after this call, with no frame run between, so the switch must
  // be complete when it returns.
  engine.LoadScene(0);
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
  EXPECT_EQ(On<TestMover>("Start")._speed, 3.0f);
}

TEST_F(BuildListTest, ReloadingTheActiveSceneMakesItAnewWhileAssetsKeepTheirChanges) {
  BuildList::Register(engine);
  engine.LoadSceneNow(0);
  TestMover& before = On<TestMover>("Start");
  // The reload destroys the component, which leaves `before` dangling; only this Ref may be asked
  // about the old object afterwards.
  Ref<TestMover> old(&before);
  before._speed = 50.0f;
  // The weight belongs to the shared asset and the speed to the scene's component, so after the
  // reload 7 stays but 50 goes back to the 3 of the file.
  before._item->Weight = 7.0f;

  engine.LoadScene(engine.ActiveSceneIndex());

  EXPECT_FALSE(old.IsLive());
  const TestMover& after = On<TestMover>("Start");
  EXPECT_EQ(after._speed, 3.0f);
  EXPECT_EQ(after._item->Weight, 7.0f) << "one asset per run, shared across reloads";
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
}

TEST_F(BuildListTest, AListWithARefusedSceneRegistersNothing) {
  try {
    BuildList::Register(engine, "Assets/BrokenBuild.json");
    // FAIL returns from the test, so the counts below are reached only after a refusal.
    FAIL() << "accepted";
  } catch (const platform::LoadError& e) {
    EXPECT_STREQ(e.what(),
                 "Assets/_Scenes/Broken.scene: object 'Gate', component 'TestMover', field '_sped': no field of this "
                 "name is declared (at /objects/0/components/0/fields/_sped)");
  }
  EXPECT_EQ(engine.SceneCount(), 0);
  EXPECT_EQ(Store().Count(), 0u);
}

TEST_F(BuildListTest, RefusesABadList) {
  const struct {
    const char* path;
    std::string message;
  } cases[] = {
      {"Assets/Lists/Array.json",
       "Assets/Lists/Array.json: expected an object with one key, \"scenes\", found an array of 1 value"},
      {"Assets/Lists/Text.json",
       "Assets/Lists/Text.json: field 'scenes': expected an array of scene paths, found a string (at /scenes)"},
      {"Assets/Lists/Number.json",
       "Assets/Lists/Number.json: field 'scenes[0]': expected a scene path, found 3 (at /scenes/0)"},
      {"Assets/Lists/NotAScene.json",
       "Assets/Lists/NotAScene.json: field 'scenes[0]': a scene file's name ends in .scene (at /scenes/0)"},
      {"Assets/Lists/Twice.json",
       "Assets/Lists/Twice.json: field 'scenes[1]': Assets/_Scenes/First.scene is listed twice (at /scenes/1)"},
      // A file name ends at a NUL: the entry would run First.scene.
      {"Assets/Lists/Nul.json",
       "Assets/Lists/Nul.json: field 'scenes[0]': a scene path holds a NUL character (at /scenes/0)"},
      {"Assets/Lists/Gone.json", "Assets/_Scenes/Gone.scene: no such file"},
      {"Assets/Lists/Missing.json", "Assets/Lists/Missing.json: no such file"},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusalOfList(c.path), c.message) << c.path;
  // One check covers the whole table, since every row used the same engine.
  EXPECT_EQ(engine.SceneCount(), 0);
}

TEST_F(BuildListTest, ASceneOutsideTheListJoinsItsEndOnce) {
  BuildList::Register(engine);
  EXPECT_EQ(BuildList::Add(engine, "Assets/_Scenes/AllKinds.scene"), 2);
  // Another spelling of the same path finds the entry just added, and First.scene below keeps
  // index 0. Three calls thus add one scene to the two of the list, which makes 3.
  EXPECT_EQ(BuildList::Add(engine, "Assets/_Scenes/./AllKinds.scene"), 2);
  EXPECT_EQ(BuildList::Add(engine, "Assets/_Scenes/First.scene"), 0);
  EXPECT_EQ(engine.SceneCount(), 3);
}

}  // namespace
