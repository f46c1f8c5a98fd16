/*
 * Exercises the JSON data files and the scene name lookups of MyUtility. The file tests save, load
 * and delete a small record by name, and look at the text on disk and the error lines as well as
 * the returned value, since a failed load falls back to the template passed in. A table of refused
 * names goes through the same three calls and checks that the disk is unchanged. The scene tests
 * register paths in a fixed order and convert between names and build indices.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <string>

#include "MyUtility.h"
#include "platform/scene/TextFile.h"
#include "support/EngineTest.h"
#include "support/ServicesScope.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct Progress {
  std::string level;
  int coins = 0;
  bool operator==(const Progress&) const = default;
  // The names given here are the JSON keys in the file, and they appear in error lines such as
  // "field 'level'".
  void DeclareFields(platform::FieldVisitor& f) {
    f("level", level);
    f("coins", coins);
  }
};

class MyUtilityFiles : public EngineTest {
 protected:
  // Repeats the path rule the tests rely on: "progress" becomes progress.txt in the persistent
  // data folder.
  std::filesystem::path File(const std::string& name) { return scope.App().persistentDataFolder / (name + ".txt"); }
  ServicesScope scope;
};

TEST_F(MyUtilityFiles, AMissingFileIsMadeFromTheTemplateAndReadBackNextTime) {
  const Progress start{"Demo", 3};
  EXPECT_EQ(MyUtility::LoadJsonData("progress", start), start);
  const std::string text = platform::TextFile::Read(File("progress")).value_or("");
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"level": "Demo", "coins": 3})"));
  EXPECT_THAT(text, HasSubstr("\n    \"coins\"")) << "pretty-printed";

  // A different template makes the source visible: getting `start` back means that the file was
  // read.
  EXPECT_EQ(MyUtility::LoadJsonData("progress", Progress{"other", 0}), start);
}

TEST_F(MyUtilityFiles, SavingReplacesTheWholeFile) {
  // Far longer than the second record, so a tail left over from this text would make the parse
  // below fail.
  MyUtility::SaveJsonData("progress", Progress{"A very long level name indeed", 123456});
  MyUtility::SaveJsonData("progress", Progress{"B", 1});
  EXPECT_EQ(nlohmann::json::parse(platform::TextFile::Read(File("progress")).value()),
            nlohmann::json::parse(R"({"level": "B", "coins": 1})"));
  EXPECT_EQ(MyUtility::LoadJsonData("progress", Progress{}), (Progress{"B", 1}));
}

TEST_F(MyUtilityFiles, DeletingRemovesTheFileAndAMissingOneIsNoError) {
  MyUtility::SaveJsonData("progress", Progress{"B", 1});
  MyUtility::DeleteDataFile("progress");
  EXPECT_FALSE(std::filesystem::exists(File("progress")));
  MyUtility::DeleteDataFile("progress");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(MyUtilityFiles, ACorruptFileGivesTheTemplateWithAnErrorLineAndIsKept) {
  // One file breaks off in the middle of the JSON, the other parses but has the wrong type in both
  // fields. Each load adds one error line, and the second line names level, the first bad field.
  platform::TextFile::Write(File("progress"), "{\"level\": ");
  platform::TextFile::Write(File("typed"), R"({"level": 5, "coins": "many"})");
  EXPECT_EQ(MyUtility::LoadJsonData("progress", Progress{"T", 1}), (Progress{"T", 1}));
  EXPECT_EQ(MyUtility::LoadJsonData("typed", Progress{"T", 1}), (Progress{"T", 1}));
  ASSERT_EQ(ErrorLines().size(), 2u);
  EXPECT_THAT(ErrorLines()[1], HasSubstr(File("typed").string() + ": field 'level': expected a string, found 5"));
  EXPECT_EQ(platform::TextFile::Read(File("progress")).value_or(""), "{\"level\": ") << "nothing is lost";
}

struct UnsafeName {
  const char* name;
  std::string fileName;
};

class MyUtilityUnsafeName : public MyUtilityFiles, public ::testing::WithParamInterface<UnsafeName> {};

TEST_P(MyUtilityUnsafeName, IsRefusedWithAnErrorLineAndTouchesNoFile) {
  const std::string& name = GetParam().fileName;
  const std::filesystem::path outside = scope.Folder() / "outside.txt";
  platform::TextFile::Write(outside, "keep");
  // Moving the data folder one level below outside.txt makes "../outside" point exactly at that
  // file. The test does not create the new folder, so finding it at the end would betray a write.
  scope.App().persistentDataFolder = scope.Folder() / "data";

  MyUtility::SaveJsonData(name, Progress{"X", 9});
  EXPECT_EQ(MyUtility::LoadJsonData(name, Progress{"T", 1}), (Progress{"T", 1}));
  MyUtility::DeleteDataFile(name);

  EXPECT_EQ(ErrorLines().size(), 3u);
  EXPECT_EQ(platform::TextFile::Read(outside).value_or(""), "keep");
  EXPECT_FALSE(std::filesystem::exists(scope.Folder() / "data"));
}

// The Nul row passes the length 3 because a string built from the literal alone would stop at the
// zero byte and be just "a".
INSTANTIATE_TEST_SUITE_P(MyUtility, MyUtilityUnsafeName,
                         ::testing::Values(UnsafeName{"ParentFolder", "../outside"}, UnsafeName{"Slash", "sub/file"},
                                           UnsafeName{"Backslash", "sub\\file"}, UnsafeName{"Absolute", "/tmp/x"},
                                           UnsafeName{"DotDot", ".."}, UnsafeName{"Empty", ""},
                                           UnsafeName{"Nul", std::string("a\0b", 3)}, UnsafeName{"Drive", "C:outside"}),
                         [](const ::testing::TestParamInfo<UnsafeName>& row) { return std::string(row.param.name); });

class MyUtilityScenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registration order sets the build index: Demo is 0, Level2 is 1, and the last three, 2 to 4,
    // are paths expected to be refused.
    for (const char* path : {"Assets/_Scenes/Demo.scene", "Assets/_Scenes/Level2.scene", "Assets/_Scenes/X.scene",
                             "NoSlash.scene", "Assets/_Scenes/NoDot"}) {
      engine.RegisterScene(path, [](platform::Engine&) {});
    }
  }
};

TEST_F(MyUtilityScenes, NamesAndBuildIndicesConvertBothWays) {
  EXPECT_EQ(MyUtility::GetSceneBuildIndexByName("Level2"), 1);
  EXPECT_EQ(MyUtility::GetSceneBuildIndexByName("Demo"), 0);
  EXPECT_EQ(MyUtility::GetSceneBuildIndexByName("Missing"), -1);
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(1), "Level2");
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(0), "Demo");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Index 2 has a one-letter name, 3 no slash and 4 no dot, while 9 lies past the last registered
// index. The result is the text "NULL", not a null pointer.
TEST_F(MyUtilityScenes, AnInvalidPathGivesNullAndNamesThePath) {
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(2), "NULL");
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(3), "NULL");
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(4), "NULL");
  EXPECT_EQ(MyUtility::GetSceneNameByIndex(9), "NULL");
  EXPECT_THAT(ErrorLines(), ElementsAre("Scene path:'Assets/_Scenes/X.scene' is invalid.", "Scene path:'NoSlash.scene' is invalid.",
                                        "Scene path:'Assets/_Scenes/NoDot' is invalid.", "Scene path:'' is invalid."));
}

}  // namespace
