/*
 * Turns a bare name into the path of a .txt file in the persistent data folder, reads, writes and
 * deletes such files, and maps scene names to build indices and back. The load and save templates
 * in the header and DeleteDataFile all get their path from DataFile, so a refused name ends there
 * and no file is touched. Failed reads and writes become error lines in the log.
 */
#include "MyUtility.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/TextFile.h"

namespace {

bool LeavesTheFolder(const std::string& name) {
  // Two dots in a row refuse the name wherever they stand, so "a..b" is refused as well as "..".
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return true;
  // The explicit length 4 keeps the NUL in the set; without it the string would end before that
  // character.
  if (name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) return true;
  return std::filesystem::path(name).has_root_path();
}

}  // namespace

std::optional<std::filesystem::path> MyUtility::DataFile(const std::string& fileName) {
  if (LeavesTheFolder(fileName)) {
    platform::Log::Error("Data file name is refused: it must name a file inside the data folder.");
    return std::nullopt;
  }
  // The extension is added to whatever the name holds, so "save.v2" becomes "save.v2.txt".
  return platform::Device::PersistentDataFolder() / (fileName + ".txt");
}

std::optional<std::string> MyUtility::ReadDataFile(const std::filesystem::path& file) {
  std::string error;
  std::optional<std::string> text = platform::TextFile::Read(file, &error);
  if (!text) ReportUnreadable(file.string() + ": " + error);
  return text;
}

void MyUtility::WriteDataFile(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  if (!platform::TextFile::Write(file, text, &error)) {
    platform::Log::Error("Data file '" + file.string() + "' could not be written: " + error);
  }
}

void MyUtility::ReportUnreadable(const std::string& why) {
  platform::Log::Error("Data file does not hold the record; it is left as it is: " + why);
}

void MyUtility::DeleteDataFile(const std::string& fileName) {
  const std::optional<std::filesystem::path> file = DataFile(fileName);
  if (!file) return;
  std::error_code ignored;
  // Given an error code, remove does not throw: a file that is missing or cannot be deleted passes
  // without a log line.
  std::filesystem::remove(*file, ignored);
}

int MyUtility::GetSceneBuildIndexByName(const std::string& sceneName) {
  return platform::Engine::Current().SceneIndex("Assets/_Scenes/" + sceneName + ".scene");
}

std::string MyUtility::GetSceneNameByIndex(int sceneBuildIndex) {
  const std::string path = platform::Engine::Current().ScenePath(sceneBuildIndex);
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // For "Assets/_Scenes/Menu.scene" the last slash is at 14 and the last dot at 19, so 4
  // characters from 15 on give "Menu". The positions are unsigned: dot >= 1 keeps dot - 1 from
  // wrapping round.
  if (slash != std::string::npos && dot != std::string::npos && dot >= 1 && slash + 1 < dot - 1) {
    return path.substr(slash + 1, dot - slash - 1);
  }
  platform::Log::Error("Scene path:'" + path + "' is invalid.");
  return "NULL";
}

void MyUtility::DrawEditorLabel(const std::string&, const platform::Vector3&, const platform::Vector3&,
                                const platform::Color&) {}

platform::Vector3 MyUtility::TransformByPixel(const platform::Vector3&, const platform::Vector3&) {
  return platform::Vector3(0.0f);
}
