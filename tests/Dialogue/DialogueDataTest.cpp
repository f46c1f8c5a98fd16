/*
 * Checks the data side of dialogues: how long a line lasts, what GetLine gives for a bad index,
 * and how dialogue files load. The first tests build lines in memory, with silent clips where a
 * length matters. The file tests write real WAV files and a dialogue asset into a temporary
 * folder, load them through the asset store, and expect a LoadError for a malformed dialogue.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Dialogue/DialogueData.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "support/DialogueScene.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

TEST(DialogueLineData, ADurationIsTheRussianClipsLengthOrElseTheDelay) {
  // A clip's length is its sample count over its rate: 11025 / 22050 = 0.5 s for the Russian one.
  // The English one lasts 24000 / 8000 = 3 s, a value no row expects, so using it for the duration
  // would show.
  const auto ru = platform::SoundClip::Silent("RU", 22050, 11025);
  const auto en = platform::SoundClip::Silent("EN", 8000, 24000);
  const auto odd = platform::SoundClip::Silent("Odd", 44100, 100000);
  const struct {
    const char* name;
    DialogueLineData line;
    float expected;
  } cases[] = {
      {"Russian clip, delay ignored", MakeLine("L", ru.get(), en.get(), 5.0f), 0.5f},
      {"English clip only", MakeLine("L", nullptr, en.get(), 1.25f), 1.25f},
      {"no clip", MakeLine("L", nullptr, nullptr, 2.0f), 2.0f},
      {"length that is not a whole number of milliseconds", MakeLine("L", odd.get(), nullptr), 100000.0f / 44100.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.line.Duration(), c.expected) << c.name;
}

TEST(DialogueData, GetLineOutsideTheListWritesAnErrorAndGivesLineZero) {
  platform::Log::Clear();
  auto dialogue = MakeDialogue("Hall", {MakeLine("First", nullptr, nullptr, 1.0f), MakeLine("Second", nullptr, nullptr)});
  EXPECT_EQ(dialogue->LinesCount(), 2);
  EXPECT_EQ(dialogue->GetLine(1).LineText, "Second");
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error), IsEmpty());
  EXPECT_EQ(dialogue->GetLine(2).LineText, "First");
  EXPECT_EQ(dialogue->GetLine(-1).LineText, "First");
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error),
              ElementsAre("Dialogue Hall has no line at index 2.", "Dialogue Hall has no line at index -1."));
}

TEST(DialogueData, AnEmptyDialogueGivesABlankLineWithItsError) {
  platform::Log::Clear();
  auto empty = MakeDialogue("Silence", {});
  // The result is a reference even with no lines to refer to, so callers can read it without a
  // check; its text is empty and its duration 0.
  const DialogueLineData& line = empty->GetLine(0);
  EXPECT_EQ(line.LineText, "");
  EXPECT_EQ(line.Duration(), 0.0f);
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error), ElementsAre("Dialogue Silence has no line at index 0."));
}

class DialogueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(project / "Assets/Voice");
    WriteWav(project / "Assets/Voice/Hello_RU.wav", 8000, 12000);
    WriteWav(project / "Assets/Voice/Hello_EN.wav", 8000, 9000);
    store.SetRoot(project.Path());
  }

  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // loads it. A second call replaces the text.
  void WriteDialogue(const std::string& text) { std::ofstream(project / "Assets/Voice/Hello.asset") << text; }

  TempFolder project;
  platform::Engine engine;
  // Bound to the engine's own store, so it has to be declared after engine.
  platform::AssetStore& store = engine.System<platform::AssetStore>();
};

TEST_F(DialogueFileTest, ADialogueFileHoldsItsLinesWithTheirClipsByPath) {
  WriteDialogue(R"({"_lines": [
      {"LineText": "Hello", "VoiceClipRU": "Assets/Voice/Hello_RU.wav", "VoiceClipEN": "Assets/Voice/Hello_EN.wav"},
      {"LineText": "Bye", "Delay": 0.75}]})");
  const DialogueData& dialogue = store.Load<DialogueData>("Assets/Voice/Hello.asset");
  EXPECT_EQ(dialogue.Name(), "Hello");
  ASSERT_EQ(dialogue.LinesCount(), 2);
  const DialogueLineData& hello = dialogue.GetLine(0);
  EXPECT_EQ(hello.LineText, "Hello");
  // Comparing addresses shows that the line refers to the clip the store holds under that path,
  // not to a second copy.
  EXPECT_EQ(hello.VoiceClipRU.Get(), store.Find("Assets/Voice/Hello_RU.wav"));
  EXPECT_EQ(hello.VoiceClipEN.Get(), store.Find("Assets/Voice/Hello_EN.wav"));
  EXPECT_FLOAT_EQ(hello.Duration(), 1.5f) << "12000 samples at 8000 a second";
  EXPECT_EQ(dialogue.GetLine(1).VoiceClipRU.Get(), nullptr);
  EXPECT_FLOAT_EQ(dialogue.GetLine(1).Duration(), 0.75f);
}

TEST_F(DialogueFileTest, AFileWithAWrongLineIsRefusedNamingTheField) {
  const struct {
    const char* name;
    const char* text;
    const char* names;
  } cases[] = {
      {"unknown member", R"({"_lines": [{"LineText": "A", "Voice": "x"}]})", "Voice"},
      {"missing clip", R"({"_lines": [{"LineText": "A", "VoiceClipRU": "Assets/Voice/None.wav"}]})", "VoiceClipRU"},
      {"delay as text", R"({"_lines": [{"LineText": "A"}, {"Delay": "two"}]})", "Delay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row reuses one path. That works because a refused load leaves nothing in the store, as
    // the last check of each round confirms; a kept entry could answer for the next row's text.
    WriteDialogue(c.text);
    try {
      store.Load<DialogueData>("Assets/Voice/Hello.asset");
      // Reached only when Load does not throw, so a file accepted by mistake fails the test.
      ADD_FAILURE() << "loaded";
    } catch (const platform::LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.names));
      EXPECT_THAT(e.what(), HasSubstr("Hello.asset"));
    }
    EXPECT_EQ(store.Find("Assets/Voice/Hello.asset"), nullptr) << "nothing is kept of a refused file";
  }
}

}  // namespace
