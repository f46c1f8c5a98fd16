/*
 * Finds the project folder and reads text resources below it, keeping names from leading
 * elsewhere. LoadTextResource checks the name as text first, then the real path on disk, and only
 * then reads; each failure is logged and gives nothing.
 */
#include "platform/scene/ProjectFolder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/TextFile.h"

namespace platform {
bool ProjectFolder::StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

bool ProjectFolder::ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& relative) {
  // Normalised first so that inner steps back are allowed: "Assets/a/../b.txt" becomes
  // "Assets/b.txt" and passes, while "Assets/../../b.txt" keeps a leading ".." and is refused.
  const std::filesystem::path normal = relative.lexically_normal();
  if (!StaysInside(normal)) return false;
  // A path of one part names no folder under the root, so the root itself is the bound.
  const std::filesystem::path top = std::next(normal.begin()) == normal.end() ? root : root / *normal.begin();
  std::error_code error;
  const std::filesystem::path realTop = std::filesystem::weakly_canonical(top, error);
  if (error) return false;
  const std::filesystem::path realFile = std::filesystem::weakly_canonical(root / relative, error);
  if (error) return false;
  // Compares whole path parts, not characters, so a real path in "Assets2" does not count as
  // inside "Assets".
  const auto [topEnd, fileAt] = std::mismatch(realTop.begin(), realTop.end(), realFile.begin(), realFile.end());
  return topEnd == realTop.end();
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
  // Appended rather than set as the extension, so a name with a dot stays whole: "Intro.v2" gives
  // "Intro.v2.txt".
  file += ".txt";
  return file;
}

std::optional<std::string> ProjectFolder::LoadTextResource(std::string_view name) {
  if (!StaysInside(std::filesystem::path(name))) {
    Log::Error("Text resource name '" + ShortPrefix(name) + "' is not a name inside Assets/Resources.");
    return std::nullopt;
  }
  const std::filesystem::path file = ResourceFile(name);
  if (!ResolvesInside(Root(), file.lexically_relative(Root()))) {
    Log::Error("Text resource '" + ShortPrefix(name) + "' leads out of Assets through a symbolic link.");
    return std::nullopt;
  }
  std::string reason;
  std::optional<std::string> text = TextFile::Read(file, &reason);
  if (!text) {
    Log::Error("Text resource '" + ShortPrefix(name) + "' cannot be read from " + ShortPrefix(file.string()) + ": " +
               reason);
  }
  return text;
}

}  // namespace platform
