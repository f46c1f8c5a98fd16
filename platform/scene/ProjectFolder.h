#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The project's folder (the one holding Assets/) and the text resources under Assets/Resources/.
class ProjectFolder {
 public:
  // AppSettings::projectFolder when set, else the GAME_SOURCE_DIR environment variable when set,
  // else the working folder. The editor's working folder is the project folder, so an editor run
  // started there needs neither.
  static std::filesystem::path Root();
  // Whether a relative path stays inside the folder it starts from: not absolute, no "..".
  static bool StaysInside(const std::filesystem::path& relative);
  // StaysInside for the text, and the real path of root/relative (symbolic links followed) inside
  // the real path of the top folder it names under the root (Assets/ for an asset), so that a link
  // cannot lead out of it. A file that does not exist is judged by the folders that do.
  static bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& relative);
  // Assets/Resources/<name>.txt under Root(). A name may hold sub-folders ("Dialogues/Intro").
  static std::filesystem::path ResourceFile(std::string_view name);
  // The text of the resource; nothing, with an error line naming the file, when it is missing or
  // unreadable or the name leaves the resources folder.
  static std::optional<std::string> LoadTextResource(std::string_view name);
};

}  // namespace platform
