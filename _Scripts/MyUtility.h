#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/RecordWriter.h"

// General helpers: small records kept as JSON files in the persistent data folder, and scene
// names to and from build indices.
class MyUtility {
 public:
  // The record in the file "<persistent folder>/<fileName>.txt", read by its declared fields
  // (members it does not declare are skipped); without the file, the file is made from
  // `templateData`, which is returned. A name that would leave the folder, or a file that does not
  // hold such a record, gives `templateData` with an error line, and touches no file.
  template <platform::DeclaresFields T>
  static T LoadJsonData(const std::string& fileName, const T& templateData) {
    const std::optional<std::filesystem::path> file = DataFile(fileName);
    if (!file) return templateData;
    if (!std::filesystem::exists(*file)) {
      WriteDataFile(*file, platform::RecordToJson(templateData));
      return templateData;
    }
    const std::optional<std::string> text = ReadDataFile(*file);
    if (!text) return templateData;
    try {
      return platform::ReadRecord<T>(*text, file->string(), platform::UnknownKeys::Skipped);
    } catch (const platform::LoadError& e) {
      ReportUnreadable(e.what());
      return templateData;
    }
  }

  // Replaces the whole file at once; a failed write leaves the old file as it was.
  template <platform::DeclaresFields T>
  static void SaveJsonData(const std::string& fileName, const T& data) {
    if (const std::optional<std::filesystem::path> file = DataFile(fileName)) {
      WriteDataFile(*file, platform::RecordToJson(data));
    }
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
  // The file's text, or nothing with an error line.
  static std::optional<std::string> ReadDataFile(const std::filesystem::path& file);
  static void WriteDataFile(const std::filesystem::path& file, const std::string& text);
  // `why` names the file.
  static void ReportUnreadable(const std::string& why);
};
