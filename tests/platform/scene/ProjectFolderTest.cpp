/*
 * Checks how the project folder is found and which files under it may be reached. Each test gets a
 * temporary project, fills it with files and symbolic links, and then asks ProjectFolder for the
 * root, for a text resource or for a verdict on a path. Failed loads return nothing and report
 * through the log, so the tests read the log lines as well as the results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

using platform::ProjectFolder;

namespace {

class ProjectFolderTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so it is emptied first; otherwise lines of an earlier
  // test would upset the counts below. The members are already constructed here, which is why
  // project has a path to give.
  void SetUp() override {
    platform::Log::Clear();
    scope.Settings().projectFolder = project.Path();
  }

  SettingsScope scope;
  TempFolder project;
};

TEST_F(ProjectFolderTest, TheRootIsTheSettingThenTheSourceFolderVariableThenTheWorkingFolder) {
  TempFolder source;
  // Set while the setting is still filled, to show that the setting wins over the variable.
  scope.SetEnvironment("GAME_SOURCE_DIR", source.Path().string());
  EXPECT_EQ(ProjectFolder::Root(), project.Path());
  // An empty setting counts as none, and the variable takes over.
  scope.Settings().projectFolder.clear();
  EXPECT_EQ(ProjectFolder::Root(), source.Path());
  // With neither source left, the root falls back to the current folder of the process.
  scope.SetEnvironment("GAME_SOURCE_DIR", std::nullopt);
  EXPECT_EQ(ProjectFolder::Root(), std::filesystem::current_path());
}

TEST_F(ProjectFolderTest, LoadsATextResourceByNameFromAssetsResources) {
  // Nothing here creates Assets/Resources beforehand, so the test also relies on Write making the
  // parent folders.
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/Resources/LocalizationData.txt", "\xEF\xBB\xBF{\"a\": \"б\"}"));
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/Resources/Dialogues/Intro.txt", "intro"));
  EXPECT_EQ(ProjectFolder::LoadTextResource("LocalizationData"), "{\"a\": \"б\"}");  // without the byte-order mark
  // A name may contain a subfolder; the loader adds the ".txt" ending itself.
  EXPECT_EQ(ProjectFolder::LoadTextResource("Dialogues/Intro"), "intro");
  EXPECT_TRUE(platform::Log::Lines().empty());
}

TEST_F(ProjectFolderTest, AMissingResourceOrANameOutsideTheFolderGivesNothingAndAnErrorLine) {
  // Lies exactly where "../secret" would lead once ".txt" is added, so only the check of the name
  // keeps it from being loaded.
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/secret.txt", "outside"));
  EXPECT_EQ(ProjectFolder::LoadTextResource("Missing"), std::nullopt);
  EXPECT_EQ(ProjectFolder::LoadTextResource("../secret"), std::nullopt);
  EXPECT_EQ(ProjectFolder::LoadTextResource("/etc/passwd"), std::nullopt);
  // One line for each of the three failures, checked before the lines are indexed.
  ASSERT_EQ(platform::Log::Lines().size(), 3u);
  const std::string missing = (project / "Assets/Resources/Missing.txt").string();
  EXPECT_EQ(platform::Log::Lines()[0].text, "Text resource 'Missing' cannot be read from " + missing + ": No such file or directory");
  EXPECT_EQ(platform::Log::Lines()[1].text, "Text resource name '../secret' is not a name inside Assets/Resources.");
}

// The text of a path may stay inside while its symbolic links lead elsewhere.
TEST_F(ProjectFolderTest, APathResolvesInsideOnlyWhenItsRealPathStaysInItsTopFolder) {
  TempFolder outside;
  ASSERT_TRUE(platform::TextFile::Write(outside / "secret.txt", "outside"));
  ASSERT_TRUE(platform::TextFile::Write(project / "CMakeLists.txt", "beside Assets"));
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/Objects/Key.asset", "{}"));
  // create_symlink does not make parent folders, so this one has to exist before the links are
  // placed in it.
  std::filesystem::create_directories(project / "Assets/Links");
  std::filesystem::create_symlink(outside / "secret.txt", project / "Assets/Links/Secret.asset");
  // A relative target is resolved from the folder that holds the link: two steps up from
  // Assets/Links is the project folder.
  std::filesystem::create_symlink("../../CMakeLists.txt", project / "Assets/Links/Beside.asset");
  std::filesystem::create_symlink(outside.Path(), project / "Assets/Shared");
  std::filesystem::create_symlink("../Objects/Key.asset", project / "Assets/Links/Key.asset");
  // The boundary is the first folder of the path, here Assets, not the project as a whole. A file
  // that does not exist has no real path of its own, so its folder decides:
  // Assets/Objects/Missing.asset passes, while missing.txt fails because Shared leads elsewhere.
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"Assets/Objects/Key.asset", true},
      {"Assets/Links/Key.asset", true},        // a link to another file of Assets/
      {"Assets/Objects/Missing.asset", true},  // judged by its folder, which is inside
      {"Assets/Links/Secret.asset", false},    // a link out of the project
      {"Assets/Links/Beside.asset", false},    // a link out of Assets/, into the project
      {"Assets/Shared/secret.txt", false},     // a folder that links out
      {"Assets/Shared/missing.txt", false},
      {"Assets/../../secret.txt", false},
      {"/etc/hostname", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProjectFolder::ResolvesInside(project.Path(), c.path), c.inside) << c.path;
}

TEST_F(ProjectFolderTest, AProjectWhoseAssetsFolderIsALinkReadsThroughIt) {
  TempFolder elsewhere;
  ASSERT_TRUE(platform::TextFile::Write(elsewhere / "Resources/LocalizationData.txt", "table"));
  // Works only because nothing has created Assets in this project yet. The comparison is with the
  // real path of Assets, so a linked Assets folder does not make its own contents count as
  // outside.
  std::filesystem::create_symlink(elsewhere.Path(), project / "Assets");
  EXPECT_TRUE(ProjectFolder::ResolvesInside(project.Path(), "Assets/Resources/LocalizationData.txt"));
  EXPECT_EQ(ProjectFolder::LoadTextResource("LocalizationData"), "table");
}

TEST_F(ProjectFolderTest, AResourceThatLinksOutOfAssetsGivesNothingAndAnErrorLine) {
  ASSERT_TRUE(platform::TextFile::Write(project / "secret.txt", "outside"));
  std::filesystem::create_directories(project / "Assets/Resources");
  // The name itself is acceptable and the target is still in the project, but it lies beside
  // Assets. That gives a different message from the one for a bad name.
  std::filesystem::create_symlink("../../secret.txt", project / "Assets/Resources/LocalizationData.txt");
  EXPECT_EQ(ProjectFolder::LoadTextResource("LocalizationData"), std::nullopt);
  ASSERT_EQ(platform::Log::Lines().size(), 1u);
  EXPECT_EQ(platform::Log::Lines()[0].text,
            "Text resource 'LocalizationData' leads out of Assets through a symbolic link.");
}

}  // namespace
