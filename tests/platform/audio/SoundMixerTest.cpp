/*
 * Checks how a sound mixer finds its groups and parameters by name, both when read from a JSON
 * file and when filled in code. The fixture points the asset store at a temporary project folder,
 * so a test writes its mixer text there and loads it by its path in the project.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/MixerGroup.h"
#include "platform/audio/SoundMixer.h"
#include "platform/scene/AssetStore.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class SoundMixerTest : public EngineTest {
 protected:
  // The base set-up goes first, before the engine's asset store is used.
  void SetUp() override {
    EngineTest::SetUp();
    Store().SetRoot(project.Path());
  }

  platform::AssetStore& Store() { return engine.System<platform::AssetStore>(); }

  platform::SoundMixer& Load(const std::string& text) {
    std::filesystem::create_directories(project / "Assets/Audio");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load.
    std::ofstream(project / "Assets/Audio/Big.mixer") << text;
    return Store().Load<platform::SoundMixer>("Assets/Audio/Big.mixer");
  }

  TempFolder project;
};

// Group i sends to group i / 2 and follows parameter Pi, so every group and parameter is looked
// up by name while the file loads.
TEST_F(SoundMixerTest, AMixerOfTwentyThousandGroupsLoadsWholeAndFindsItsLastGroup) {
  constexpr int kGroups = 20000;
  std::string text = R"({ "groups": [{ "name": "G0", "volume": "P0" })";
  std::string parameters;
  for (int i = 1; i < kGroups; ++i) {
    const std::string n = std::to_string(i);
    text += R"(, { "name": "G)" + n + R"(", "parent": "G)" + std::to_string(i / 2) + R"(", "volume": "P)" + n + R"(" })";
    // Just the last parameter differs from 0, so reading -12 from the last group proves it found
    // its own. Its parent is 19999 / 2 = 9999.
    parameters += R"(, "P)" + n + R"(": )" + (i == kGroups - 1 ? "-12" : "0");
  }
  text += R"(], "parameters": { "P0": 0)" + parameters + R"( } })";

  platform::SoundMixer& mixer = Load(text);
  ASSERT_EQ(mixer.Groups().size(), 20000u);
  EXPECT_EQ(mixer.Groups().front()->Name(), "G0");
  EXPECT_EQ(mixer.Groups().back()->Name(), "G19999");
  const platform::MixerGroup* last = mixer.Group("G19999");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last, mixer.Groups().back().get());
  ASSERT_NE(last->Parent(), nullptr);
  EXPECT_EQ(last->Parent()->Name(), "G9999");
  EXPECT_FLOAT_EQ(last->VolumeDecibels(), -12.0f) << "the value of the parameter it follows";
  EXPECT_EQ(mixer.Group("G20000"), nullptr);
}

TEST(SoundMixer, AParameterExposedAgainTakesTheNewValue) {
  platform::SoundMixer mixer("Mixer");
  mixer.ExposeParameter("Voice", -6.0f);
  mixer.ExposeParameter("Voice", -3.0f);
  EXPECT_EQ(mixer.Parameter("Voice"), -3.0f);
}

}  // namespace
