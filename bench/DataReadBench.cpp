// Reading the demo's data files other than its scene, each by the reader the game uses: the data
// assets (whole, as a level's load asks for them), the input timeline, the localization table,
// the preferences and the service settings.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Localization/LocalizationManager.h"
#include "platform/audio/SoundMixer.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/core/Engine.h"
#include "platform/device/PreferenceStore.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/TextFile.h"
#include "platform/services/ServiceSettings.h"
#include "Data/ObjectData.h"

namespace {

const std::filesystem::path kProject = GAME_SOURCE_DIR;

std::string Text(const std::string& path) { return *platform::TextFile::Read(kProject / path); }

// The demo's data assets, by kind. Its dialogues are left out: loading one decodes its voice
// clips, which is not reading data.
void LoadDemoAssets(platform::AssetStore& store) {
  for (const char* path : {"Assets/Materials/RedTint.material", "Assets/Materials/ScannerSilhouette.material",
                           "Assets/Materials/LampLocked.material", "Assets/Materials/Light.material",
                           "Assets/Materials/Wood.material", "Assets/Materials/Glow.material",
                           "Assets/Materials/LampOpen.material", "Assets/Materials/ScannerScreen.material",
                           "Assets/Materials/Stone.material"}) {
    store.Load<platform::Material>(path);
  }
  for (const char* path : {"Assets/Objects/Door.asset", "Assets/Objects/Key.asset", "Assets/Objects/Torch.asset",
                           "Assets/Objects/Battery.asset"}) {
    store.Load<ObjectData>(path);  // with their icons' sprites
  }
  for (const char* path : {"Assets/Sprites/Crosspromo/Background.sprite", "Assets/Sprites/Crosspromo/Logo.sprite",
                           "Assets/Sprites/Target.sprite", "Assets/Sprites/SmallTarget.sprite"}) {
    store.Load<platform::Sprite>(path);
  }
  store.Load<platform::BehaviourTreeFile>("Assets/AI/Monster.tree");
  store.Load<platform::SoundMixer>("Assets/Audio/Main.mixer");
  store.Load<platform::ScreenEffectProfile>("Assets/Effects/MainCamera.profile");
  store.Load<platform::ObjectTemplate>("Assets/Effects/ScanFx.template");
  store.Load<platform::RenderTexture>("Assets/Textures/Scanner.rendertexture");
}

// Every asset is read from its file again in each round: the batch that loaded them drops them.
void BM_ReadDemoAssets(benchmark::State& state) {
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  store.SetRoot(kProject);
  std::size_t assets = 0;
  for (auto _ : state) {
    platform::AssetStore::Batch batch(store);
    LoadDemoAssets(store);
    assets = store.Count();
  }
  state.counters["assets"] = static_cast<double>(assets);
}
BENCHMARK(BM_ReadDemoAssets)->Unit(benchmark::kMicrosecond);

void BM_ReadInputTimeline(benchmark::State& state) {
  const std::string text = Text("Assets/Input/Demo.json");
  for (auto _ : state) benchmark::DoNotOptimize(platform::InputTimeline::Parse(text, "Assets/Input/Demo.json"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadInputTimeline)->Unit(benchmark::kMicrosecond);

void BM_ReadLocalizationTable(benchmark::State& state) {
  const std::string text = Text("Assets/Resources/LocalizationData.txt");
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ReadRecord<LocalizationData>(text, "Assets/Resources/LocalizationData.txt"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLocalizationTable)->Unit(benchmark::kMicrosecond);

// The two volumes the game stores, as a run leaves them.
void BM_ReadPreferences(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "DataReadBench-preferences.json";
  platform::TextFile::Write(file, "{\n  \"SoundVolume\": 0.8,\n  \"VoiceVolume\": 0.6\n}\n");
  for (auto _ : state) benchmark::DoNotOptimize(platform::PreferenceStore(file).GetFloat("SoundVolume", 1.0f));
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReadPreferences)->Unit(benchmark::kMicrosecond);

// A settings file naming every service, as a developer's run uses.
void BM_ReadServiceSettings(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "DataReadBench-services.json";
  platform::TextFile::Write(file, R"({"analyticsCollectorUrl": "https://collector.example.test/events",
    "analyticsKey": "k1", "analyticsBatchSeconds": 10, "analyticsBatchSize": 50,
    "remoteConfigUrl": "https://config.example.test", "remoteConfigKey": "k2", "adsUrl": "https://ads.example.test",
    "adManagerIds": ["first", "second"], "requestTimeoutMs": 5000,
    "sheetsBaseUrl": "https://sheets.example.test/v4/spreadsheets/", "sheetsApiKey": "k3"})");
  for (auto _ : state) benchmark::DoNotOptimize(platform::ServiceSettings::Load(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReadServiceSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
