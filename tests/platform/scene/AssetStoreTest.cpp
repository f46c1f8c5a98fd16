/*
 * Runs the asset store on files in the shared test data, and on a throwaway project where links
 * and pipes are needed. Each refusal is read back as the text of its LoadError and compared word
 * for word, while object addresses and the store's count show what was shared or kept. The last
 * test ties the life of an asset to that of the engine whose store loaded it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/SceneFileTest.h"
#include "support/TempFolder.h"

using platform::LoadError;
using platform::Ref;

namespace {

class AssetStoreTest : public SceneFileTest {
 protected:
  // Turns the outcome into text, so a file that loads when it should not shows up as "accepted"
  // against the expected message. Only LoadError is caught; an exception of another type escapes
  // and fails the test.
  template <class T = TestItem>
  std::string RefusalOfAsset(const std::string& path) {
    try {
      Store().Load<T>(path);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "accepted";
  }
};

TEST_F(AssetStoreTest, AFileIsLoadedOnceAndSharedWhateverThePathSpelling) {
  TestItem& key = Store().Load<TestItem>("Assets/Items/Key.asset");
  EXPECT_EQ(&Store().Load<TestItem>("Assets/Items/./Key.asset"), &key);
  EXPECT_EQ(&Store().Load<TestItem>("Assets/_Scenes/../Items/Key.asset"), &key);
  EXPECT_EQ(*Store().PathOf(key), "Assets/Items/Key.asset");
  EXPECT_EQ(key.Name(), "Key");
  EXPECT_EQ(key.Weight, 0.5f);
  EXPECT_EQ(Store().Count(), 2u) << "the key and the lock it refers to";

  key.Weight = 3.0f;  // a run-time change lasts as long as the store
  EXPECT_EQ(Store().Load<TestItem>("Assets/Items/Key.asset").Weight, 3.0f);
}

TEST_F(AssetStoreTest, AKindWithItsOwnLoaderIsRegisteredInOneCall) {
  const TestNote& note = Store().Load<TestNote>("Assets/Items/Readme.note");
  EXPECT_EQ(note.text, "A note of plain text.\n");
  EXPECT_EQ(note.Name(), "Readme");
  EXPECT_EQ(Store().Load<TestNote>("Assets/Items/Pointer.note").seeAlso, &note);
}

TEST_F(AssetStoreTest, RefusesMissingBadOrMismatchedFiles) {
  // Loaded up front so the path already holds a TestNote when the table asks for a TestItem there.
  // It is also the one asset still counted at the end.
  Store().Load<TestNote>("Assets/Items/Readme.note");
  const struct {
    const char* path;
    std::string message;
  } cases[] = {
      {"Assets/Items/Nope.asset", "Assets/Items/Nope.asset: no such file"},
      {"Assets/Items/Heavy.asset",
       "Assets/Items/Heavy.asset: field 'Weight': expected a number, found a string (at /Weight)"},
      {"Assets/Items/PointsAtBroken.asset",
       "Assets/Items/PointsAtBroken.asset: field '_next': cannot load Assets/Items/Heavy.asset: field 'Weight': "
       "expected a number, found a string (at /Weight) (at /_next)"},
      {"Assets/Items/Readme.note", "Assets/Items/Readme.note: loaded as TestNote, not as TestItem"},
      {"Assets/Items/Torn.asset",
       "Assets/Items/Torn.asset: not valid JSON: a value, comma, colon, bracket or brace is missing or out of place "
       "(at line 2, column 13)"},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusalOfAsset(c.path), c.message) << c.path;
  EXPECT_EQ(RefusalOfAsset<TestNote>("Assets/Items/Loop.note"), "Assets/Items/Loop.note: the file refers back to itself");
  EXPECT_EQ(RefusalOfAsset<platform::Object>("Assets/Items/Key.asset"),
            "Assets/Items/Key.asset: no asset kind platform::Object is registered");
  EXPECT_EQ(Store().Count(), 1u) << "refused files keep nothing, not even what they loaded themselves";
}

TEST_F(AssetStoreTest, RefusesALinkOutOfAssetsAFolderAndAPipeByTheirPaths) {
  TempFolder project;
  Store().SetRoot(project.Path());
  std::filesystem::create_directories(project / "Assets/Items");
  std::ofstream(project / "Outside.asset") << R"({ "Weight": 1 })";
  // The target is resolved from the link's own folder: two steps up from Assets/Items is the
  // project root, so the file lies inside the project but outside Assets.
  std::filesystem::create_symlink("../../Outside.asset", project / "Assets/Items/Linked.asset");
  std::filesystem::create_directories(project / "Assets/Items/Folder.asset");
  // Must succeed, or the "no such file" expected below would hold merely because no pipe exists.
  // Opening a pipe to read normally waits for a writer, so a store that tried it could hang here.
  ASSERT_EQ(::mkfifo((project / "Assets/Items/Pipe.asset").c_str(), 0600), 0);
  EXPECT_EQ(RefusalOfAsset("Assets/Items/Linked.asset"), "Assets/Items/Linked.asset: not a path inside the project folder");
  EXPECT_EQ(RefusalOfAsset("Assets/Items/Folder.asset"), "Assets/Items/Folder.asset: no such file");
  EXPECT_EQ(RefusalOfAsset("Assets/Items/Pipe.asset"), "Assets/Items/Pipe.asset: no such file");
  EXPECT_THROW(Store().FileOf("Assets/Items/Linked.asset"), LoadError) << "the clip loader's road to a file";
}

TEST_F(AssetStoreTest, AssetsEndWithTheirEngine) {
  // Declared outside the block so that it outlives the engine and can still be asked afterwards.
  Ref<TestItem> key;
  {
    platform::Engine other;
    other.System<platform::AssetStore>().SetRoot(TestDataRoot());
    key = &other.System<platform::AssetStore>().Load<TestItem>("Assets/Items/Key.asset");
    EXPECT_TRUE(key.IsLive());
  }
  EXPECT_FALSE(key.IsLive());
}

}  // namespace
