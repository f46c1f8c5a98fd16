/*
 * Exercises AudioManager against a real mixer and a preference store kept in a temporary folder.
 * The volume tests follow one value along two paths: clamped and turned into decibels on the
 * mixer, and written unchanged to the store's file. Other tests cover the single shared Instance,
 * both when a second manager appears in the same scene and when a level is unloaded and replaced.
 * The last one checks the editor preview on a source that is already playing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Audio/AudioManager.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/device/PreferenceStore.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"
#include "support/SceneFields.h"
#include "support/SettingsScope.h"
#include "support/TempFolder.h"

using platform::Engine;
using platform::PreferenceStore;
using platform::Ref;
using platform::SoundMixer;

namespace {

class AudioManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    settings.Settings().persistentDataFolder = folder.Path();
    // The starting value 5 lies outside the -80..0 range the setters produce, so a parameter still
    // at 5 has not been touched.
    for (const char* parameter : {"MasterVolume", "VoiceVolume", "SoundVolume"}) mixer.ExposeParameter(parameter, 5.0f);
  }

  AudioManager& AddManager(Engine& e, const std::string& objectName, SoundMixer* withMixer) {
    AudioManager& manager = e.CreateObject(objectName).AddComponent<AudioManager>();
    SetField(manager, "_audioMixer", withMixer);
    return manager;
  }

  // The reference points into the built scene and must not be used after that scene is unloaded.
  AudioManager& MakeManager(SoundMixer* withMixer) {
    AudioManager* made = nullptr;
    Build([&](Engine& e) { made = &AddManager(e, "Audio", withMixer); });
    return *made;
  }

  // What a later run would read from the store's file.
  static float SavedValue(const std::string& key) {
    // Opens a second store on the shared store's file, so a value held only in memory would not be
    // found. The fallback of -1000 matches no volume used in these tests and therefore marks a key
    // that was not saved.
    return PreferenceStore(PreferenceStore::Shared().File()).GetFloat(key, -1000.0f);
  }

  SettingsScope settings;
  TempFolder folder;
  SoundMixer mixer{"Mixer"};
};

struct VolumeCase {
  float volume;
  float decibels;
};

// The expected decibels are the volume limited to 0..1, times 80, minus 80: 0.25 gives 20 - 80 =
// -60. A volume of 2 counts as 1 and gives 0, and -0.5 counts as 0 and gives -80.
TEST_F(AudioManagerTest, VolumesMapLinearlyToDecibelsAndAreStoredAsGivenAndSavedAtOnce) {
  AudioManager& manager = MakeManager(&mixer);
  const VolumeCase cases[] = {{0.0f, -80.0f}, {0.25f, -60.0f}, {0.5f, -40.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {-0.5f, -80.0f}};
  struct Setter {
    // A pointer to the member function lets one loop run the same cases through both setters.
    void (AudioManager::*set)(float);
    const char* name;  // the key and the mixer parameter
    const char* other;
  };
  const Setter setters[] = {{&AudioManager::SetSoundVolume, "SoundVolume", "VoiceVolume"},
                            {&AudioManager::SetVoiceVolume, "VoiceVolume", "SoundVolume"}};
  for (const Setter& s : setters) {
    // Puts the marker value back: by the second pass the sound parameter has been left at -80 by
    // the first one.
    mixer.SetParameter(s.other, 5.0f);
    for (const VolumeCase& c : cases) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(c.volume));
      (manager.*s.set)(c.volume);
      EXPECT_FLOAT_EQ(*mixer.Parameter(s.name), c.decibels);
      // Compared exactly, unlike the decibels, because the stored number goes through no
      // arithmetic.
      EXPECT_EQ(SavedValue(s.name), c.volume) << "the store keeps the unclamped value";
      EXPECT_EQ(*mixer.Parameter(s.other), 5.0f);
      EXPECT_EQ(*mixer.Parameter("MasterVolume"), 5.0f) << "nothing sets the master volume";
    }
  }
  // The last case of the table was -0.5, so the getters return the stored value without limiting
  // it.
  EXPECT_EQ(manager.SoundVolume(), -0.5f);
  EXPECT_EQ(manager.VoiceVolume(), -0.5f);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(AudioManagerTest, StoredVolumesReadOneUntilTheirOwnSetterWritesThem) {
  AudioManager& manager = MakeManager(&mixer);
  EXPECT_EQ(manager.VoiceVolume(), 1.0f);
  EXPECT_EQ(manager.SoundVolume(), 1.0f);
  manager.SetVoiceVolume(0.2f);
  EXPECT_EQ(manager.VoiceVolume(), 0.2f);
  EXPECT_EQ(manager.SoundVolume(), 1.0f);
  // Reading a volume that was not stored gives 1 without writing that default to the store.
  EXPECT_FALSE(PreferenceStore::Shared().HasKey("SoundVolume"));
}

TEST_F(AudioManagerTest, AMixerWithoutTheParameterIsLeftAloneAndTheVolumeStoredAllTheSame) {
  SoundMixer bare("Bare");
  AudioManager& manager = MakeManager(&bare);
  manager.SetSoundVolume(0.3f);
  // Setting a volume must not create the parameter on a mixer that does not expose it.
  EXPECT_FALSE(bare.Parameter("SoundVolume").has_value());
  EXPECT_EQ(SavedValue("SoundVolume"), 0.3f);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsOwnObjectAndTheFirstStaysInstance) {
  AudioManager* first = nullptr;
  AudioManager* second = nullptr;
  Recorder* neighbour = nullptr;
  Build([&](Engine& e) {
    first = &AddManager(e, "Audio", &mixer);
    second = &AddManager(e, "Audio (copy)", &mixer);
    neighbour = &second->Owner().AddComponent<Recorder>();
  });
  // Taken before the frame runs, because the raw pointers to the second manager and its neighbour
  // are no longer valid once their object is removed.
  const Ref<AudioManager> firstRef = first;
  const Ref<platform::SceneObject> secondObject = &second->Owner();
  const Ref<Recorder> neighbourRef = neighbour;
  // Holds before any frame has run: the first manager registers during the build and the second
  // does not replace it.
  EXPECT_EQ(AudioManager::Instance, firstRef);
  Frames(1);
  EXPECT_FALSE(secondObject.IsLive());
  EXPECT_FALSE(neighbourRef.IsLive()) << "every other component on that object goes with it";
  EXPECT_TRUE(firstRef.IsLive());
  EXPECT_EQ(AudioManager::Instance, firstRef);
}

TEST_F(AudioManagerTest, AfterALevelReloadTheNewLevelsManagerRegisters) {
  MakeManager(&mixer);
  engine.UnloadScene();
  EXPECT_FALSE(AudioManager::Instance.IsLive()) << "the old level's manager counts as not set";
  AudioManager& next = MakeManager(&mixer);
  EXPECT_EQ(AudioManager::Instance, Ref<AudioManager>(next));
  // A manager treated as a duplicate disappears within one frame, as in the test above, so the new
  // one has to outlive this frame to count as registered.
  Frames(1);
  EXPECT_TRUE(Ref<AudioManager>(next).IsLive());
}

TEST_F(AudioManagerTest, EditorPreviewRestartsItsSourceWithTheGivenClipVolumeAndPitch) {
  auto before = platform::SoundClip::Silent("Before", 1000, 1000);
  auto preview = platform::SoundClip::Silent("Preview", 1000, 1000);
  AudioManager* manager = nullptr;
  platform::SoundSource* source = nullptr;
  Build([&](Engine& e) {
    manager = &AddManager(e, "Audio", &mixer);
    source = &manager->Owner().AddComponent<platform::SoundSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(before.get());
    SetField(*manager, "_editorAudioSource", source);
  });
  source->Play();
  // Moves playback into the old clip, so that a time of zero at the end tells a restart from a
  // source that simply kept running.
  Frames(3);
  manager->EditorPlayClip(preview.get(), 0.3f, 2.0f);
  EXPECT_EQ(source->Clip(), preview.get());
  EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0.0);
}

}  // namespace
