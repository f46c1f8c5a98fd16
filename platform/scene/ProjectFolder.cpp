/*
 * Finds the project folder and reads text resources below it. LoadTextResource checks the name,
 * builds the path from Root() and logs a failure instead of throwing.
 */
#include "platform/scene/ProjectFolder.h"

#include <cstdlib>

#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/TextFile.h"

namespace platform {
bool ProjectFolder::StaysInside(const std::filesystem::path& relative) {
  // A root path is more than an absolute one: on Windows "C:x" is refused too.
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative) {
    // Whole parts are compared: "a/../b" is refused, "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

std::filesystem::path ProjectFolder::Root() {
  const AppSettings& settings = AppSettings::Current();
  if (!settings.projectFolder.empty()) return settings.projectFolder;
  if (const char* fromEnvironment = std::getenv("GAME_SOURCE_DIR"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  return std::filesystem::current_path();
}

std::filesystem::path ProjectFolder::ResourceFile(std::string_view name) {
  std::filesystem::path file = Root() / "Assets" / "Resources" / std::filesystem::path(name);
  // Appended, not swapped for an extension: "Intro.v2" gives "Intro.v2.txt".
  file += ".txt";
  return file;
}

std::optional<std::string> ProjectFolder::LoadTextResource(std::string_view name) {
  // Checked before the path is joined, because joining an absolute path would replace the folders
  // in front of it.
  if (!StaysInside(std::filesystem::path(name))) {
    Log::Error("Text resource name '" + ShortPrefix(name) + "' is not a name inside Assets/Resources.");
    return std::nullopt;
  }
  const std::filesystem::path file = ResourceFile(name);
  std::string reason;
  std::optional<std::string> text = TextFile::Read(file, &reason);
  if (!text) {
    Log::Error("Text resource '" + ShortPrefix(name) + "' cannot be read from " + ShortPrefix(file.string()) + ": " +
               reason);
  }
  return text;
}

}  // namespace platform
