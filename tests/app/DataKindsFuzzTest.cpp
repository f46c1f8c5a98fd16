#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogue/DialogueData.h"
#include "Localization/LocalizationManager.h"
#include "Localization/SheetsLoader/LoaderCSV.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/render/ImageTexture.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/services/ServiceSettings.h"
#include "platform/window/GltfReader.h"
#include "support/FuzzMutator.h"
#include "support/LimitedRun.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TriangleModel.h"

namespace {

constexpr int kMutationsOfEach = 60;
// Far above what one mutated load takes, even under the sanitizers: only a hang comes near it.
constexpr LimitedRun::Limits kLimits{std::chrono::seconds(10), std::size_t{768} << 20};

const std::string kAccepted = "accepted";
const std::string kRefused = "refused";

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RefusalNaming(const std::string& message, const std::string& file) {
  return message.starts_with(file + ": ") ? kRefused : "a refusal without the file: " + message;
}

// Error lines are how the kinds that carry on after bad data refuse it; each must name the file.
std::string LinesNaming(const std::string& file) {
  const std::vector<std::string> errors = platform::Log::Texts(platform::LogLevel::Error);
  for (const std::string& line : errors) {
    if (line.find(file) == std::string::npos) return "an error line without the file: " + line;
  }
  return errors.empty() ? kAccepted : kRefused;
}

// One of the project's assets through the engine's asset store, as a level's reference loads it.
template <class T>
std::string LoadAsset(const std::filesystem::path& root, const std::string& file) {
  platform::Engine engine;
  platform::AssetStore& store = engine.System<platform::AssetStore>();
  store.SetRoot(root);
  try {
    store.Load<T>(file);
    return kAccepted;
  } catch (const platform::LoadError& e) {
    return RefusalNaming(e.what(), file);
  }
}

std::string LoadMesh(const std::filesystem::path& root, const std::string& file) {
  const std::string path = (root / file).string();
  try {
    platform::GltfReader::Read(path, root);
    return kAccepted;
  } catch (const std::runtime_error& e) {
    return RefusalNaming(e.what(), path);
  }
}

std::string LoadBuildList(const std::filesystem::path& root, const std::string& file) {
  platform::Engine engine;
  engine.System<platform::AssetStore>().SetRoot(root);
  try {
    platform::BuildList::Register(engine, file);
    return kAccepted;
  } catch (const platform::LoadError& e) {
    // A list naming a scene that is missing or refused names that scene's file.
    const std::string& named = e.Where().file;
    return named == file || named.ends_with(".scene") ? kRefused : "a refusal without the file: " + std::string(e.what());
  }
}

// The table as the localization manager loads it at its first use.
std::string LoadLocalization(const std::filesystem::path& root, const std::string& file) {
  platform::AppSettings::Current().projectFolder = root;
  const std::optional<std::string> text = platform::ProjectFolder::LoadTextResource("LocalizationData");
  if (!text) return LinesNaming(file);
  try {
    platform::ReadRecord<LocalizationData>(*text, file);
    return kAccepted;
  } catch (const platform::LoadError&) {
    return kRefused;
  }
}

std::string LoadPreferences(const std::filesystem::path& root, const std::string& file) {
  const platform::PreferenceStore store(root / file);
  return LinesNaming((root / file).string());
}

std::string LoadServiceSettings(const std::filesystem::path& root, const std::string& file) {
  const std::string path = (root / file).string();
  try {
    platform::ServiceSettings::Load(path);
    return kAccepted;
  } catch (const std::runtime_error& e) {
    return std::string(e.what()).find(path) != std::string::npos ? kRefused
                                                                 : "a refusal without the file: " + std::string(e.what());
  }
}

// The editor's import, answered by a loopback server with the mutated rows.
std::string ImportAnswer(const std::filesystem::path& root, const std::string& file) {
  platform::AppSettings& app = platform::AppSettings::Current();
  app.editor = true;
  app.projectFolder = root;
  app.persistentDataFolder = root / "data";
  LoopbackServer server;
  const std::string body = Bytes(root / file);
  server.Get(R"(/v4/spreadsheets/([^/]+)/values/A2:J)", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(body, "application/json");
  });
  server.Start();
  platform::ServiceSettings& services = platform::ServiceSettings::Current();
  services.httpProxy = "";
  services.requestTimeout = std::chrono::milliseconds(2000);
  services.sheetsBaseUrl = server.Url("/v4/spreadsheets/");
  platform::Engine engine;
  LoaderCSV* loader = nullptr;
  engine.BuildScene([&](platform::Engine& e) {
    loader = &e.CreateObject("Import").AddComponent<LoaderCSV>();
    loader->SetSheetId("sheet-1");
  });
  for (int i = 0; i < 5 && !loader->Finished(); ++i) DeliverHttp(engine);
  if (!loader->Finished()) return "the import did not end";
  return platform::Log::Texts(platform::LogLevel::Error).empty() ? kAccepted : kRefused;
}

struct DataKind {
  std::string name;
  std::string file;  // the project path of its sample, mutated in place
  bool binary;
  std::function<std::string(const std::filesystem::path& root, const std::string& file)> load;
};

// A copy of the project's assets beside the files the game keeps outside them, each kind's
// sample among them.
class DataKindsFuzz : public ::testing::TestWithParam<DataKind> {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "Assets", project / "Assets",
                          std::filesystem::copy_options::recursive);
    Put(project / "Assets/Models/Tri.gltf", Triangle("Tri.bin").dump(2));
    WriteBytes(project / "Assets/Models/Tri.bin", TriangleBytes());
    Put(project / "preferences.json", R"({"SoundVolume": 0.5, "VoiceVolume": 0.8})");
    Put(project / "services.json", R"({"analyticsCollectorUrl": "https://collector.test/events",
      "adManagerIds": ["first", "second"], "requestTimeoutMs": 2500, "httpProxy": "", "analyticsBatchSize": 20})");
    Put(project / "answer.json", R"({"range": "Sheet1!A2:J3", "majorDimension": "ROWS", "values": [
      ["door_name", "Door", "Дверь", "Porte", "Tür", "Puerta", "باب", "Porta", "Pintu", "Kapı"],
      ["empty_cells", "", "", "", "", "", "", "", "", "son"]]})");
    platform::Log::SetSink([](const platform::LogLine&) {});  // hundreds of error lines, by design
  }
  void TearDown() override { platform::Log::SetSink(nullptr); }

  TempFolder project;
};

// Seeded mutations of one sample of each kind the game reads: each is refused naming its file, or
// loads, in a child process of its own that neither crashes (the sanitizer run checks memory),
// nor runs past its time, nor grows past its memory.
TEST_P(DataKindsFuzz, MutantsAreRefusedNamingTheirFileOrLoadWithinTheLimits) {
  const DataKind& kind = GetParam();
  // Each child starts from an empty log: the lines of earlier tests are not its own.
  const auto load = [&] {
    platform::Log::Clear();
    return kind.load(project.Path(), kind.file);
  };
  const std::filesystem::path file = project / kind.file;
  const std::string original = Bytes(file);
  ASSERT_FALSE(original.empty()) << kind.file;
  ASSERT_EQ(LimitedRun::Run(load, kLimits).report, kAccepted)
      << "the sample itself loads";
  int accepted = 0;
  int refused = 0;
  for (unsigned seed = 1; seed <= kMutationsOfEach; ++seed) {
    FuzzMutator mutator(seed);
    Put(file, kind.binary ? mutator.MutateBinary(original) : mutator.Mutate(original));
    const LimitedRun::Outcome outcome = LimitedRun::Run(load, kLimits);
    accepted += outcome.report == kAccepted;
    refused += outcome.report == kRefused;
    EXPECT_TRUE(outcome.ending == LimitedRun::Ending::Reported &&
                (outcome.report == kAccepted || outcome.report == kRefused))
        << kind.name << " mutation " << seed << ": " << outcome.report;
  }
  // Both roads are taken, so neither half of the check is empty.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataKindsFuzz,
    ::testing::Values(DataKind{"Gltf", "Assets/Models/Tri.gltf", false, &LoadMesh},
                      DataKind{"RenderTexture", "Assets/Textures/Scanner.rendertexture", false,
                               &LoadAsset<platform::RenderTexture>},
                      DataKind{"Material", "Assets/Materials/ScannerScreen.material", false,
                               &LoadAsset<platform::Material>},
                      DataKind{"Image", "Assets/Textures/Wood.png", true, &LoadAsset<platform::ImageTexture>},
                      DataKind{"Sprite", "Assets/Sprites/Key.sprite", false, &LoadAsset<platform::Sprite>},
                      DataKind{"EffectProfile", "Assets/Effects/MainCamera.profile", false,
                               &LoadAsset<platform::ScreenEffectProfile>},
                      DataKind{"Mixer", "Assets/Audio/Main.mixer", false, &LoadAsset<platform::SoundMixer>},
                      DataKind{"Tree", "Assets/AI/Monster.tree", false, &LoadAsset<platform::BehaviourTreeFile>},
                      DataKind{"Dialogue", "Assets/Dialogues/Hall.asset", false, &LoadAsset<DialogueData>},
                      DataKind{"Clip", "Assets/Audio/Pickup.wav", true, &LoadAsset<platform::SoundClip>},
                      DataKind{"BuildList", "Assets/build.json", false, &LoadBuildList},
                      DataKind{"LocalizationTable", "Assets/Resources/LocalizationData.txt", false, &LoadLocalization},
                      DataKind{"Preferences", "preferences.json", false, &LoadPreferences},
                      DataKind{"ServiceSettings", "services.json", false, &LoadServiceSettings},
                      DataKind{"ImportAnswer", "answer.json", false, &ImportAnswer}),
    [](const auto& row) { return row.param.name; });

}  // namespace
