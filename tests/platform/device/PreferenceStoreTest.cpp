#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

using platform::PreferenceStore;
using platform::TextFile;

namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }

  void WriteRaw(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::vector<std::string> Errors() { return platform::Log::Texts(platform::LogLevel::Error); }

  TempFolder folder;
  std::filesystem::path file = folder / "data" / "preferences.json";
};

TEST_F(PreferenceStoreTest, KeepsSavedValuesForTheNextRunAndAnswersTheDefaultForOthers) {
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("SoundVolume", 1.0f), 1.0f);
    store.SetFloat("SoundVolume", 2.0f);
    store.SetFloat("VoiceVolume", 0.1f);
    EXPECT_EQ(store.GetFloat("SoundVolume", 1.0f), 2.0f);
    ASSERT_TRUE(store.Save());  // the folder does not exist yet
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetFloat("SoundVolume", 1.0f), 2.0f);
  EXPECT_EQ(reopened.GetFloat("VoiceVolume", 1.0f), 0.1f);
  EXPECT_FALSE(reopened.HasKey("MasterVolume"));
  EXPECT_EQ(reopened.GetFloat("MasterVolume", 0.5f), 0.5f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferenceStoreTest, SavingReplacesTheWholeFileAndLeavesNoTemporaryFileBehind) {
  // A longer old file: nothing of its tail may survive.
  WriteRaw(R"({"Old": 3, "Kept": 0.1})" + std::string(300, ' '));
  PreferenceStore store(file);
  store.SetFloat("Old", 4.0f);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(TextFile::Read(file).value(), "{\n  \"Kept\": 0.1,\n  \"Old\": 4.0\n}\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("preferences.json"));
}

TEST_F(PreferenceStoreTest, AFailedSaveReportsItAndLeavesTheOldFileWhole) {
  WriteRaw(R"({"SoundVolume": 0.5})");
  // The temporary file cannot be made where a folder of its name stands.
  std::filesystem::create_directories(file.string() + ".tmp");
  PreferenceStore store(file);
  store.SetFloat("SoundVolume", 0.25f);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(TextFile::Read(file).value(), R"({"SoundVolume": 0.5})");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], ::testing::StartsWith("Preferences could not be saved to " + file.string()));
}

TEST_F(PreferenceStoreTest, ACorruptFileReadsAsEmptyWithOneErrorLineAndTheNextSaveRepairsIt) {
  const char* corrupt[] = {
      "{\"SoundVolume\": 0.5",          // cut short
      "",                              // empty
      "[0.5]",                         // not an object
      "{\"SoundVolume\": \"loud\"}",   // not a number
      "\x01\x02 binary",
  };
  for (const char* text : corrupt) {
    platform::Log::Clear();
    WriteRaw(text);
    PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("SoundVolume", 1.0f), 1.0f) << text;
    ASSERT_EQ(Errors().size(), 1u) << text;
    EXPECT_THAT(Errors()[0], ::testing::StartsWith("Preferences file " + file.string() + " is unreadable ("));
    store.SetFloat("SoundVolume", 0.75f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetFloat("SoundVolume", 1.0f), 0.75f) << text;
  }
}

TEST_F(PreferenceStoreTest, TheSharedStoreLivesInThePersistentDataFolderAndFollowsIt) {
  SettingsScope scope;
  scope.Settings().persistentDataFolder = folder / "first";
  PreferenceStore::Shared().SetFloat("VoiceVolume", 0.3f);
  ASSERT_TRUE(PreferenceStore::Shared().Save());
  EXPECT_TRUE(std::filesystem::exists(folder / "first" / "preferences.json"));

  scope.Settings().persistentDataFolder = folder / "second";
  EXPECT_EQ(PreferenceStore::Shared().GetFloat("VoiceVolume", 1.0f), 1.0f);
  scope.Settings().persistentDataFolder = folder / "first";
  EXPECT_EQ(PreferenceStore::Shared().GetFloat("VoiceVolume", 1.0f), 0.3f);
}

}  // namespace

namespace {

TEST_F(PreferenceStoreTest, ANonFiniteValueIsRefusedSoTheFileStaysReadable) {
  PreferenceStore store(file);
  store.SetFloat("SoundVolume", 2.0f);
  store.SetFloat("SoundVolume", std::numeric_limits<float>::infinity());
  store.SetFloat("VoiceVolume", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store.Save());
  PreferenceStore reread(file);
  EXPECT_EQ(reread.GetFloat("SoundVolume", 1.0f), 2.0f);
  EXPECT_FALSE(reread.HasKey("VoiceVolume"));
  EXPECT_THAT(Errors(), ::testing::ElementsAre("Preference SoundVolume is not stored: its value is not a finite number.",
                                               "Preference VoiceVolume is not stored: its value is not a finite number."));
}

}  // namespace
