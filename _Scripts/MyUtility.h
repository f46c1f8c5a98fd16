#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"

// General helpers: small records kept as JSON files in the persistent data folder, and scene
// names to and from build indices.
class MyUtility {
 public:
  // The record in the file "<persistent folder>/<fileName>.txt"; without the file, the file is
  // made from `templateData`, which is returned. A name that would leave the folder, or a file
  // that does not hold such a record, gives `templateData` with an error line, and touches no file.
  template <class T>
  static T LoadJsonData(const std::string& fileName, const T& templateData) {
    const std::optional<std::filesystem::path> file = DataFile(fileName);
    if (!file) return templateData;
    if (!std::filesystem::exists(*file)) {
      WriteDataFile(*file, nlohmann::json(templateData).dump(4));
      return templateData;
    }
    const std::optional<nlohmann::json> record = ReadDataFile(*file);
    if (!record) return templateData;
    try {
      return record->get<T>();
    } catch (const nlohmann::json::exception& e) {
      ReportUnreadable(*file, e.what());
      return templateData;
    }
  }

  // Replaces the whole file at once; a failed write leaves the old file as it was.
  template <class T>
  static void SaveJsonData(const std::string& fileName, const T& data) {
    if (const std::optional<std::filesystem::path> file = DataFile(fileName)) WriteDataFile(*file, nlohmann::json(data).dump(4));
  }

  static void DeleteDataFile(const std::string& fileName);

  // The build index of "Assets/_Scenes/<sceneName>.scene", or -1.
  static int GetSceneBuildIndexByName(const std::string& sceneName);
  // The scene's file name without its extension, or "NULL" with an error line.
  static std::string GetSceneNameByIndex(int sceneBuildIndex);

  // Editor-time drawing: nothing in the game.
  static void DrawEditorLabel(const std::string& text, const platform::Vector3& worldPos,
                              const platform::Vector3& offset = platform::Vector3(0.0f),
                              const platform::Color& colour = platform::Color(1.0f));
  static platform::Vector3 TransformByPixel(const platform::Vector3& position, const platform::Vector3& offset);

 private:
  // The data file of a name, or nothing, with an error line, for a name that is empty, holds a
  // path separator, "..", a NUL or a drive or root.
  static std::optional<std::filesystem::path> DataFile(const std::string& fileName);
  // The file's JSON, or nothing with an error line.
  static std::optional<nlohmann::json> ReadDataFile(const std::filesystem::path& file);
  static void WriteDataFile(const std::filesystem::path& file, const std::string& text);
  static void ReportUnreadable(const std::filesystem::path& file, const std::string& why);
};
