/*
 * Writes asset files into a project in a temporary folder, loads them by path through AssetStore
 * and compares what comes back. Addresses are compared where an asset must be shared rather than
 * loaded twice. A mixer file yields several assets, the mixer and its groups, and a group is
 * reached as file#name. The last test writes faulty files, collects the refusal texts through
 * RefusalOf and then checks that the store is empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>

#include "platform/audio/MixerGroup.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/ImageTexture.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::LoadError;

namespace {

// The media and description files a level refers to, read by the asset store of a project in a
// fresh folder.
class AssetKindsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Store().SetRoot(project.Path());
  }

  platform::AssetStore& Store() { return engine.System<platform::AssetStore>(); }

  void Write(const std::string& path, const std::string& text) {
    // An output stream does not create missing folders, so they are made first; folders that exist
    // already are no error.
    std::filesystem::create_directories((project / path).parent_path());
    std::ofstream(project / path) << text;
  }

  // A PNG of that size: its top row red, the rest blue.
  void WritePng(const std::string& path, int width, int height) {
    std::filesystem::create_directories((project / path).parent_path());
    // Three zeroed bytes a pixel, so one channel per pixel is left to set. The cast comes first so
    // that the product is computed in size_t rather than int.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3, 0);
    // i is the first byte of a pixel. With a width of 4 the top row takes bytes 0 to 11, where
    // offset 0 sets red; from byte 12 on the offset is 2 and blue is set, first at byte 14.
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i + (i < static_cast<std::size_t>(width) * 3 ? 0 : 2)] = 255;
    // The last argument is the length of a row in bytes, without padding. A failed assertion
    // leaves this helper but not the test that called it.
    ASSERT_TRUE(stbi_write_png((project / path).c_str(), width, height, 3, rgb.data(), width * 3));
  }

  // Turns a load into a string: the message of the LoadError, or the word accepted when nothing
  // was thrown. Other exceptions pass through and fail the test. The kind is a template argument
  // but the signature does not depend on it, which lets the last test keep methods for different
  // kinds in one table.
  template <class T>
  std::string RefusalOf(const std::string& path) {
    try {
      Store().Load<T>(path);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "accepted";
  }

  TempFolder project;
};

TEST_F(AssetKindsTest, SpritesMaterialsAndClipsLoadFromTheirFiles) {
  WritePng("Assets/Sprites/Key.png", 4, 2);
  Write("Assets/Sprites/Key.sprite", R"({ "size": [64, 32], "image": "Assets/Sprites/Key.png" })");
  Write("Assets/Materials/Glow.material", R"({ "color": [1, 0.5, 0, 1] })");
  std::filesystem::create_directories(project / "Assets/Audio");
  // 2000 samples at 8000 a second last 2000 / 8000 = 0.25 seconds, the length expected below.
  WriteWav(project / "Assets/Audio/Pickup.wav", 8000, 2000);

  const platform::Sprite& sprite = Store().Load<platform::Sprite>("Assets/Sprites/Key.sprite");
  EXPECT_EQ(sprite.Name(), "Key");
  // The size comes from the sprite file; the picture is 4 by 2 pixels and does not decide it.
  EXPECT_EQ(sprite.Size(), platform::Vector2(64.0f, 32.0f));
  ASSERT_NE(sprite.Image(), nullptr);
  EXPECT_EQ(sprite.Image()->Width(), 4);
  const auto& glow = Store().Load<platform::Material>("Assets/Materials/Glow.material");
  EXPECT_EQ(glow.GetColor(), platform::Color(1.0f, 0.5f, 0.0f, 1.0f));
  // The file gives neither key, so these are the defaults: not emissive and no texture.
  EXPECT_FALSE(glow.IsEmissive());
  EXPECT_EQ(glow.Texture(), nullptr);
  const platform::SoundClip& clip = Store().Load<platform::SoundClip>("Assets/Audio/Pickup.wav");
  EXPECT_EQ(clip.Name(), "Pickup");
  EXPECT_EQ(clip.SampleCount(), 2000);
  EXPECT_FLOAT_EQ(clip.Length(), 0.25f);
}

TEST_F(AssetKindsTest, AMaterialEmitsAndCarriesTheImageItsTextureNames) {
  WritePng("Assets/Textures/Flame.png", 3, 2);
  Write("Assets/Materials/Flame.material",
        R"({ "color": [1, 0.7, 0.3, 1], "emissive": true, "texture": "Assets/Textures/Flame.png" })");
  const auto& flame = Store().Load<platform::Material>("Assets/Materials/Flame.material");
  EXPECT_TRUE(flame.IsEmissive());
  ASSERT_NE(flame.Texture(), nullptr);
  EXPECT_EQ(flame.Texture(), &Store().Load<platform::ImageTexture>("Assets/Textures/Flame.png")) << "one shared asset";
  EXPECT_EQ(flame.Texture()->Width(), 3);
  EXPECT_EQ(flame.Texture()->Height(), 2);
  const std::vector<unsigned char>& rgba = flame.Texture()->SharedPixels()->rgba;
  // 3 by 2 pixels with 4 bytes each make 24. The PNG was written with three channels, so the
  // fourth, 255, is filled in on loading.
  ASSERT_EQ(rgba.size(), 3u * 2u * 4u);
  // WritePng puts red in the top row and blue below it, so blue at the front and red at the end
  // show that the rows are turned over on loading.
  EXPECT_EQ(std::vector<unsigned char>(rgba.begin(), rgba.begin() + 4), (std::vector<unsigned char>{0, 0, 255, 255}))
      << "the bottom row comes first";
  EXPECT_EQ(std::vector<unsigned char>(rgba.end() - 4, rgba.end()), (std::vector<unsigned char>{255, 0, 0, 255}));
}

TEST_F(AssetKindsTest, AProfileHoldsTheEffectsItsFileNamesWithTheirFields) {
  Write("Assets/Effects/Main.profile", R"({ "ChromaticAberration": { "active": false },
                                           "LensDistortion": { "intensity": 0.3 } })");
  const auto& profile = Store().Load<platform::ScreenEffectProfile>("Assets/Effects/Main.profile");
  // An effect named in the file exists even when it is inactive, while one the file leaves out is
  // null. An effect without the active key is active, as the lens distortion shows.
  ASSERT_NE(profile.Find<platform::ChromaticAberration>(), nullptr);
  EXPECT_FALSE(profile.Find<platform::ChromaticAberration>()->IsActive());
  ASSERT_NE(profile.Find<platform::LensDistortion>(), nullptr);
  EXPECT_TRUE(profile.Find<platform::LensDistortion>()->IsActive());
  EXPECT_FLOAT_EQ(profile.Find<platform::LensDistortion>()->Intensity(), 0.3f);
  EXPECT_EQ(profile.Find<platform::DepthOfField>(), nullptr);
}

TEST_F(AssetKindsTest, AMixerHasItsGroupsInOrderAndEachGroupIsAnAssetOfItsOwn) {
  Write("Assets/Audio/Main.mixer", R"({ "groups": ["Master", "Voice", "Sound"],
                                       "parameters": { "VoiceVolume": -6, "SoundVolume": 0 } })");
  const auto& mixer = Store().Load<platform::SoundMixer>("Assets/Audio/Main.mixer");
  ASSERT_EQ(mixer.Groups().size(), 3u);
  EXPECT_EQ(mixer.Groups()[0]->Name(), "Master");
  EXPECT_EQ(mixer.Groups()[2]->Name(), "Sound");
  EXPECT_EQ(mixer.Parameter("VoiceVolume"), -6.0f);
  EXPECT_EQ(mixer.Parameter("SoundVolume"), 0.0f);
  // An unknown parameter gives nullopt, which keeps it apart from SoundVolume, whose value is a
  // real 0.
  EXPECT_EQ(mixer.Parameter("MasterVolume"), std::nullopt);

  // The ./ must not lead to a second asset: PathOf gives the path without it, and loading by that
  // plain path returns the same group.
  platform::MixerGroup& voice = Store().Load<platform::MixerGroup>("Assets/Audio/./Main.mixer#Voice");
  EXPECT_EQ(&voice, mixer.Group("Voice")) << "the mixer's own group, not a copy";
  EXPECT_EQ(voice.Name(), "Voice");
  EXPECT_EQ(*Store().PathOf(voice), "Assets/Audio/Main.mixer#Voice");
  EXPECT_EQ(&Store().Load<platform::MixerGroup>("Assets/Audio/Main.mixer#Voice"), &voice);
}

TEST_F(AssetKindsTest, AMixerGroupSendsToItsParentAndItsVolumeIsFixedOrFollowsAParameter) {
  // A volume is either a number of decibels or the name of a parameter, and a group may be a bare
  // string. Master stands before the groups that name it, because a parent has to be listed
  // earlier.
  Write("Assets/Audio/Main.mixer", R"({ "groups": [{ "name": "Master", "volume": "MasterVolume" },
                                                  { "name": "Voice", "parent": "Master", "volume": -6 },
                                                  { "name": "Sound", "parent": "Master", "volume": "SoundVolume" },
                                                  "Music"],
                                       "parameters": { "MasterVolume": -20, "SoundVolume": 0 } })");
  auto& mixer = Store().Load<platform::SoundMixer>("Assets/Audio/Main.mixer");
  const platform::MixerGroup& master = *mixer.Group("Master");
  const platform::MixerGroup& sound = *mixer.Group("Sound");
  EXPECT_EQ(mixer.Group("Voice")->Parent(), &master);
  EXPECT_EQ(mixer.Group("Music")->Parent(), nullptr);
  EXPECT_FLOAT_EQ(mixer.Group("Voice")->VolumeDecibels(), -6.0f);
  EXPECT_FLOAT_EQ(mixer.Group("Music")->Gain(), 1.0f) << "0 dB when the file gives no volume";
  // Decibels add up along the parents and become a factor by 10^(dB / 20): 0 of its own and -20
  // from Master give 10^-1 = 0.1.
  EXPECT_FLOAT_EQ(sound.Gain(), 0.1f) << "-20 dB from the master above it";

  // The change has to show in the group already held, without a new load. The sum is now -40 - 20
  // = -60 dB, which is 10^-3 = 0.001.
  mixer.SetParameter("SoundVolume", -40.0f);
  EXPECT_FLOAT_EQ(sound.VolumeDecibels(), -40.0f);
  EXPECT_NEAR(sound.Gain(), 0.001f, 1e-7f) << "-40 dB of its own and -20 dB of the master's";
  // With Master at 0 dB, Sound's own -40 dB remains: 10^-2 = 0.01.
  mixer.SetParameter("MasterVolume", 0.0f);
  EXPECT_NEAR(sound.Gain(), 0.01f, 1e-7f);
}

TEST_F(AssetKindsTest, AMixerGroupOfAnUnloadedMixerLoadsTheMixerWithIt) {
  Write("Assets/Audio/Main.mixer", R"({ "groups": ["Sound"] })");
  // Nothing has loaded the mixer before this line. The group's path alone brings it in, and the
  // load below must return that same mixer.
  const platform::MixerGroup& sound = Store().Load<platform::MixerGroup>("Assets/Audio/Main.mixer#Sound");
  EXPECT_EQ(&sound.Mixer(), &Store().Load<platform::SoundMixer>("Assets/Audio/Main.mixer"));
}

TEST_F(AssetKindsTest, ASceneRoutesASourceToAMixerGroupByPathAndIsWrittenBackSo) {
  Write("Assets/Audio/Main.mixer", R"({ "groups": ["Sound"] })");
  const std::string scene = R"({ "objects": [{ "name": "Speaker", "components": [
      { "type": "SoundSource", "fields": { "outputGroup": "Assets/Audio/Main.mixer#Sound" } }] }] })";
  // The scene is read from the string; nothing is written at the path given here, and the mixer is
  // the one file this test puts on disk.
  const auto content = platform::SceneReader::Read(scene, "Assets/_Scenes/Speaker.scene", Store());
  const auto* source = content->Roots()[0]->Find<platform::SoundSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->OutputGroup(), Store().Load<platform::SoundMixer>("Assets/Audio/Main.mixer").Group("Sound"));
  // Writing turns the group back into file#name, the form the scene was read from.
  EXPECT_THAT(platform::SceneWriter::Write(content->Roots()),
              ::testing::HasSubstr(R"("outputGroup": "Assets/Audio/Main.mixer#Sound")"));
}

TEST_F(AssetKindsTest, RefusalsNameTheFileAndThePlaceAndKeepNothing) {
  // The files are just written here and loaded further down, so their order does not matter:
  // Scrawl.sprite names Notes.png, which is written after it.
  Write("Assets/Bad/Size.sprite", R"({ "size": "big" })");
  Write("Assets/Bad/Blank.sprite", R"({ "size": [8, 8], "image": "Assets/Sprites/Gone.png" })");
  Write("Assets/Bad/Scrawl.sprite", R"({ "size": [8, 8], "image": "Assets/Textures/Notes.png" })");
  Write("Assets/Bad/Shade.material", R"({ "colour": [1, 1, 1, 1] })");
  Write("Assets/Bad/Bloom.profile", R"({ "Bloom": {} })");
  Write("Assets/Bad/Strength.profile", R"({ "LensDistortion": { "strength": 1 } })");
  Write("Assets/Bad/List.profile", R"([])");
  Write("Assets/Bad/Twice.mixer", R"({ "groups": ["Voice", "Voice"] })");
  Write("Assets/Bad/OneGroup.mixer", R"({ "groups": "Voice" })");
  Write("Assets/Bad/Loud.mixer", R"({ "parameters": { "VoiceVolume": "loud" } })");
  Write("Assets/Bad/Busses.mixer", R"({ "busses": [] })");
  // Master does exist in this file, but after Voice, so the refusal is about the order of the
  // list.
  Write("Assets/Bad/Orphan.mixer", R"({ "groups": [{ "name": "Voice", "parent": "Master" }, "Master"] })");
  Write("Assets/Bad/Unexposed.mixer", R"({ "groups": [{ "name": "Voice", "volume": "VoiceVolume" }] })");
  Write("Assets/Bad/Send.mixer", R"({ "groups": [{ "name": "Voice", "send": "Reverb" }] })");
  Write("Assets/Bad/Nameless.mixer", R"({ "groups": [{ "volume": -6 }] })");
  // This mixer is valid. It serves the cases that ask for a group it does not have and for a group
  // without giving a name.
  Write("Assets/Audio/Main.mixer", R"({ "groups": ["Voice"] })");
  Write("Assets/Bad/Notes.wav", "these are not samples");
  Write("Assets/Bad/Glass.material", R"({ "shader": "Glass" })");
  Write("Assets/Bad/Bright.material", R"({ "emissive": 1 })");
  // Gone.png is not written by this test, while Scribble.material below names a file that exists
  // but holds text; the expected messages differ accordingly.
  Write("Assets/Bad/Patch.material", R"({ "texture": "Assets/Textures/Gone.png" })");
  Write("Assets/Bad/Scribble.material", R"({ "texture": "Assets/Textures/Notes.png" })");
  Write("Assets/Textures/Notes.png", "these are not pixels");
  // One pixel wider than kMaxSide and one pixel high, so the width alone decides the refusal.
  WritePng("Assets/Textures/Banner.png", platform::ImageTexture::kMaxSide + 1, 1);

  // A row holds the expected message, the RefusalOf instance for the kind to load, and the path.
  // When a file names another that fails, as Scrawl.sprite does with Notes.png, the message starts
  // with the outer file and field and carries the inner reason. The place in parentheses is a
  // slash-separated path into the JSON, so groups[0].parent becomes /groups/0/parent.
  const struct {
    std::string message;
    std::string (AssetKindsTest::*refusal)(const std::string&);
    std::string path;
  } cases[] = {
      {"Assets/Bad/Size.sprite: field 'size': expected an array of 2 numbers, found a string (at /size)",
       &AssetKindsTest::RefusalOf<platform::Sprite>, "Assets/Bad/Size.sprite"},
      {"Assets/Bad/Blank.sprite: field 'image': cannot load Assets/Sprites/Gone.png: no such file (at /image)",
       &AssetKindsTest::RefusalOf<platform::Sprite>, "Assets/Bad/Blank.sprite"},
      {"Assets/Bad/Scrawl.sprite: field 'image': cannot load Assets/Textures/Notes.png: "
       "the file cannot be read as platform::ImageTexture (at /image)",
       &AssetKindsTest::RefusalOf<platform::Sprite>, "Assets/Bad/Scrawl.sprite"},
      {"Assets/Bad/Shade.material: field 'colour': no field of this name is declared (at /colour)",
       &AssetKindsTest::RefusalOf<platform::Material>, "Assets/Bad/Shade.material"},
      {"Assets/Bad/Bloom.profile: field 'Bloom': not a screen effect kind (ChromaticAberration, DepthOfField, "
       "LensDistortion) (at /Bloom)",
       &AssetKindsTest::RefusalOf<platform::ScreenEffectProfile>, "Assets/Bad/Bloom.profile"},
      {"Assets/Bad/Strength.profile: field 'LensDistortion.strength': no field of this name is declared "
       "(at /LensDistortion/strength)",
       &AssetKindsTest::RefusalOf<platform::ScreenEffectProfile>, "Assets/Bad/Strength.profile"},
      {"Assets/Bad/List.profile: expected an object of effects by kind, found an empty array",
       &AssetKindsTest::RefusalOf<platform::ScreenEffectProfile>, "Assets/Bad/List.profile"},
      {"Assets/Bad/Twice.mixer: field 'groups[1]': the group 'Voice' is named twice (at /groups/1)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Twice.mixer"},
      {"Assets/Bad/OneGroup.mixer: field 'groups': expected an array of group names, found a string (at /groups)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/OneGroup.mixer"},
      {"Assets/Bad/Loud.mixer: field 'parameters.VoiceVolume': expected a number, found a string "
       "(at /parameters/VoiceVolume)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Loud.mixer"},
      {"Assets/Bad/Busses.mixer: field 'busses': not a key of a mixer (groups, parameters) (at /busses)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Busses.mixer"},
      {"Assets/Bad/Orphan.mixer: field 'groups[0].parent': no group 'Master' is listed before it "
       "(at /groups/0/parent)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Orphan.mixer"},
      {"Assets/Bad/Unexposed.mixer: field 'groups[0].volume': the mixer exposes no parameter "
       "'VoiceVolume' (at /groups/0/volume)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Unexposed.mixer"},
      {"Assets/Bad/Send.mixer: field 'groups[0].send': not a key of a mixer group (name, parent, volume) "
       "(at /groups/0/send)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Send.mixer"},
      {"Assets/Bad/Nameless.mixer: field 'groups[0]': expected a group name or an object with a \"name\", found an "
       "object (at /groups/0)",
       &AssetKindsTest::RefusalOf<platform::SoundMixer>, "Assets/Bad/Nameless.mixer"},
      {"Assets/Audio/Main.mixer#Music: Assets/Audio/Main.mixer has no platform::MixerGroup named 'Music'",
       &AssetKindsTest::RefusalOf<platform::MixerGroup>, "Assets/Audio/Main.mixer#Music"},
      {"Assets/Audio/Main.mixer: a platform::MixerGroup is named by its file and its name: <file>#<name>",
       &AssetKindsTest::RefusalOf<platform::MixerGroup>, "Assets/Audio/Main.mixer"},
      {"Assets/Audio/Gone.mixer: no such file", &AssetKindsTest::RefusalOf<platform::MixerGroup>,
       "Assets/Audio/Gone.mixer#Voice"},
      {"Assets/Audio/Gone.wav: no such file", &AssetKindsTest::RefusalOf<platform::SoundClip>,
       "Assets/Audio/Gone.wav"},
      {"Assets/Bad/Notes.wav: the file cannot be read as platform::SoundClip",
       &AssetKindsTest::RefusalOf<platform::SoundClip>, "Assets/Bad/Notes.wav"},
      {"Assets/Bad/Glass.material: field 'shader': no shader 'Glass' (empty for the standard surface, or RedTint) "
       "(at /shader)",
       &AssetKindsTest::RefusalOf<platform::Material>, "Assets/Bad/Glass.material"},
      {"Assets/Bad/Bright.material: field 'emissive': expected true or false, found 1 (at /emissive)",
       &AssetKindsTest::RefusalOf<platform::Material>, "Assets/Bad/Bright.material"},
      {"Assets/Bad/Patch.material: field 'texture': cannot load Assets/Textures/Gone.png: no such file (at /texture)",
       &AssetKindsTest::RefusalOf<platform::Material>, "Assets/Bad/Patch.material"},
      {"Assets/Bad/Scribble.material: field 'texture': cannot load Assets/Textures/Notes.png: "
       "the file cannot be read as platform::ImageTexture (at /texture)",
       &AssetKindsTest::RefusalOf<platform::Material>, "Assets/Bad/Scribble.material"},
      {"Assets/Textures/Banner.png: the file cannot be read as platform::ImageTexture",
       &AssetKindsTest::RefusalOf<platform::ImageTexture>, "Assets/Textures/Banner.png"},
  };
  // The rows share one store. The path is added to the output so that a failing row can be told
  // from the others.
  for (const auto& c : cases) EXPECT_EQ((this->*c.refusal)(c.path), c.message) << c.path;
  // Counted after the last row: the #Music case has to read a valid mixer before the group can be
  // found missing, and that mixer must not stay either.
  EXPECT_EQ(Store().Count(), 0u) << "not even the mixer that a refused group loaded";
}

}  // namespace
