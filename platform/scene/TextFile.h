#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file text reads and writes, in UTF-8 without a byte-order mark. Neither writes a log
// line: the caller knows what the file is for and says so in its own message.
struct TextFile {
  // The file's text (a leading byte-order mark dropped); nothing when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);
  // Replaces the whole file, creating its folder when needed. The text goes to a temporary file
  // of a name of its own beside it first, which is then renamed over it and the folder synced: a
  // reader sees the old text or the new one, never a part, a failed write leaves the old file as
  // it was, and two writers at once never write into each other's temporary file.
  static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
