/*
 * Exercises a store of named floats kept as a JSON file: what it answers, what it writes, and how
 * it behaves when the file is corrupt, cannot be read or cannot be written. A typical test plants
 * raw text or saves from one store, then opens another PreferenceStore on the same path, so that
 * the values checked come from disk and not from memory. Errors show up in the process-wide log,
 * which the fixture clears before each test; a test that needs a fresh count clears it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <limits>
#include <fstream>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/TextFile.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

using platform::PreferenceStore;
using platform::TextFile;

namespace {

// Caps the size of files this process writes while it lives; a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ ends the process by default, so it must be ignored before the limit drops; only then
    // does the oversized write return an error instead. The destructor undoes the two in reverse
    // order.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Just the soft limit is lowered: with the hard limit unchanged, an unprivileged process may
    // raise it again in the destructor.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }

  // Bypasses the store to plant exact bytes. The temporary stream closes at the end of the
  // statement, so a store opened next sees the whole text.
  void WriteRaw(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::vector<std::string> Errors() { return platform::Log::Texts(platform::LogLevel::Error); }

  TempFolder folder;
  // Built from `folder`, so it must stay declared after it. The data folder itself is not created
  // here.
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
  // 0.1 has no exact binary form, so equality here shows that the written digits read back to the
  // same float.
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
  // Keys come out sorted, indented by two spaces, and Kept survives though this store never set
  // it: saving writes the loaded values along with the changed ones.
  EXPECT_EQ(TextFile::Read(file).value(), "{\n  \"Kept\": 0.1,\n  \"Old\": 4.0\n}\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("preferences.json"));
}

TEST_F(PreferenceStoreTest, AFailedSaveReportsItAndLeavesTheOldFileWhole) {
  // The planted text is 20 bytes on one line, while Save writes indented lines, so the comparison
  // after the failure would notice even a rewrite with the old value.
  WriteRaw(R"({"SoundVolume": 0.5})");
  PreferenceStore store(file);
  store.SetFloat("SoundVolume", 0.25f);
  {
    // No file may grow past 4 bytes meanwhile, so writing the temporary file fails (for root too).
    const FileSizeLimit limit(4);
    EXPECT_FALSE(store.Save());
  }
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
    EXPECT_THAT(Errors()[0], ::testing::StartsWith("Preferences are unreadable: " + file.string() + ": "));
    store.SetFloat("SoundVolume", 0.75f);
    // Unlike a file that cannot be read at all, one with unusable content may be replaced.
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
  // The second folder has no file, so the default comes back; returning to the first finds the
  // saved 0.3 again.
  EXPECT_EQ(PreferenceStore::Shared().GetFloat("VoiceVolume", 1.0f), 1.0f);
  scope.Settings().persistentDataFolder = folder / "first";
  EXPECT_EQ(PreferenceStore::Shared().GetFloat("VoiceVolume", 1.0f), 0.3f);
}

}  // namespace

namespace {

TEST_F(PreferenceStoreTest, ANonFiniteValueIsRefusedSoTheFileStaysReadable) {
  PreferenceStore store(file);
  store.SetFloat("SoundVolume", 2.0f);
  // Refusal leaves the earlier 2.0 in place, while VoiceVolume, which had no value before, stays
  // absent.
  store.SetFloat("SoundVolume", std::numeric_limits<float>::infinity());
  store.SetFloat("VoiceVolume", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store.Save());
  PreferenceStore reread(file);
  EXPECT_EQ(reread.GetFloat("SoundVolume", 1.0f), 2.0f);
  EXPECT_FALSE(reread.HasKey("VoiceVolume"));
  EXPECT_THAT(Errors(), ::testing::ElementsAre("Preference SoundVolume is not stored: its value is not a finite number.",
                                               "Preference VoiceVolume is not stored: its value is not a finite number."));
}

// A float beyond its range once loaded as infinity and was saved as null. It is refused by the
// rule every reader keeps, naming the key, and what is saved next reads back.
TEST_F(PreferenceStoreTest, AStoredNumberBeyondTheFloatRangeRefusesTheFileNamingTheKeyAndTheNextSaveReadsBack) {
  // 1e39 is a valid JSON number and fits a double, but the largest float is about 3.4e38. One such
  // value discards the whole file, so SoundVolume is missing too although its 0.5 is in range.
  WriteRaw(R"({"SoundVolume":0.5,"VoiceVolume":1e39})");
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("SoundVolume"));
    EXPECT_FALSE(store.HasKey("VoiceVolume"));
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Preferences are unreadable: " + file.string() +
                                                 ": field 'VoiceVolume': expected a number in the range of a float, "
                                                 "found 1e+39 (at /VoiceVolume); starting with no stored values."));
    store.SetFloat("SoundVolume", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  platform::Log::Clear();
  PreferenceStore next(file);
  EXPECT_EQ(next.GetFloat("SoundVolume", 1.0f), 0.5f);
  EXPECT_TRUE(Errors().empty());
}

// Each key once searched every key before it: 100,000 keys took tens of seconds.
TEST_F(PreferenceStoreTest, AHundredThousandKeysLoadAndSaveWhole) {
  constexpr int kKeys = 100000;
  std::string text = "{";
  // Key i holds i % 97 plus a half, which a float represents exactly: 54321 = 560 * 97 + 1 gives
  // 1.5, and 99999 = 1030 * 97 + 89 gives 89.5.
  for (int i = 0; i < kKeys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i % 97) + ".5";
  WriteRaw(text + "}");
  PreferenceStore store(file);
  ASSERT_TRUE(Errors().empty());
  EXPECT_EQ(store.GetFloat("k0", -1.0f), 0.5f);
  EXPECT_EQ(store.GetFloat("k54321", -1.0f), 1.5f);
  EXPECT_EQ(store.GetFloat("k99999", -1.0f), 89.5f);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetFloat("k77777", -1.0f), 80.5f);
}

// An unreadable file (mode 000 for a user; here a link to a file whose reads fail, which holds
// for root too) was overwritten by the next save, losing what it held.
TEST_F(PreferenceStoreTest, AFileThatExistsButCannotBeReadIsNeverSavedOverAndTheRefusalLoggedOnce) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::create_symlink("/proc/self/mem", file);
  PreferenceStore store(file);
  store.SetFloat("SoundVolume", 0.2f);
  EXPECT_FALSE(store.Save());
  // The second refusal is silent: the two lines counted below are one from loading and one from
  // the first save.
  EXPECT_FALSE(store.Save());
  // A rename onto the path would replace the link itself, so a link still standing shows that
  // nothing was moved over it.
  EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the file was replaced";
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Preferences are unreadable: " + file.string() + ": "));
  EXPECT_EQ(errors[1], "Preferences are not saved: " + file.string() +
                           " exists but could not be read, and saving would replace what it holds.");
}

// Two processes saving at once shared one fixed temporary name: one renamed the other's half
// written file, or found its own gone.
TEST_F(PreferenceStoreTest, TwoStoresSavingOneFileAtOnceEachWriteAWholeFile) {
  // Both open before the file exists, so each knows just its own key. Saves do not merge: the last
  // one to finish decides which of the two texts remains.
  PreferenceStore first(file);
  PreferenceStore second(file);
  first.SetFloat("SoundVolume", 0.25f);
  second.SetFloat("VoiceVolume", 0.75f);
  std::atomic<int> failures{0};
  const auto saveOften = [&failures](PreferenceStore& store) {
    for (int i = 0; i < 200; ++i) {
      if (!store.Save()) ++failures;
    }
  };
  std::thread a(saveOften, std::ref(first));
  std::thread b(saveOften, std::ref(second));
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  const std::string text = TextFile::Read(file).value();
  EXPECT_TRUE(text == "{\n  \"SoundVolume\": 0.25\n}\n" || text == "{\n  \"VoiceVolume\": 0.75\n}\n") << text;
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
