/*
 * Checks how the project folder is chosen and how text resources are read from it by name. The
 * fixture empties the shared log and points the setting at a temporary folder, so a test starts
 * with no log lines and a project of its own. The tests write files there, ask ProjectFolder for
 * them and compare both the returned text and the log lines.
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
  void SetUp() override {
    platform::Log::Clear();
    scope.Settings().projectFolder = project.Path();
  }

  SettingsScope scope;
  TempFolder project;
};

TEST_F(ProjectFolderTest, TheRootIsTheSettingThenTheSourceFolderVariableThenTheWorkingFolder) {
  TempFolder source;
  // The setting and the variable are both set here, so the first answer shows that the setting
  // wins; taking them away one at a time uncovers the next choice.
  scope.SetEnvironment("GAME_SOURCE_DIR", source.Path().string());
  EXPECT_EQ(ProjectFolder::Root(), project.Path());
  scope.Settings().projectFolder.clear();
  EXPECT_EQ(ProjectFolder::Root(), source.Path());
  scope.SetEnvironment("GAME_SOURCE_DIR", std::nullopt);
  EXPECT_EQ(ProjectFolder::Root(), std::filesystem::current_path());
}

TEST_F(ProjectFolderTest, LoadsATextResourceByNameFromAssetsResources) {
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/Resources/LocalizationData.txt", "\xEF\xBB\xBF{\"a\": \"б\"}"));
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/Resources/Dialogues/Intro.txt", "intro"));
  EXPECT_EQ(ProjectFolder::LoadTextResource("LocalizationData"), "{\"a\": \"б\"}");  // without the byte-order mark
  EXPECT_EQ(ProjectFolder::LoadTextResource("Dialogues/Intro"), "intro");
  EXPECT_TRUE(platform::Log::Lines().empty());
}

TEST_F(ProjectFolderTest, AMissingResourceOrANameOutsideTheFolderGivesNothingAndAnErrorLine) {
  // The name ../secret leads to this existing file, so getting nothing for it comes from the check
  // of the name, not from a file that is not there.
  ASSERT_TRUE(platform::TextFile::Write(project / "Assets/secret.txt", "outside"));
  EXPECT_EQ(ProjectFolder::LoadTextResource("Missing"), std::nullopt);
  EXPECT_EQ(ProjectFolder::LoadTextResource("../secret"), std::nullopt);
  EXPECT_EQ(ProjectFolder::LoadTextResource("/etc/passwd"), std::nullopt);
  // A fatal check, because the comparisons below index into the list.
  ASSERT_EQ(platform::Log::Lines().size(), 3u);
  const std::string missing = (project / "Assets/Resources/Missing.txt").string();
  EXPECT_EQ(platform::Log::Lines()[0].text, "Text resource 'Missing' cannot be read from " + missing + ": No such file or directory");
  EXPECT_EQ(platform::Log::Lines()[1].text, "Text resource name '../secret' is not a name inside Assets/Resources.");
}

}  // namespace
