#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file text reads and writes, in UTF-8 without a byte-order mark. Neither writes a log
// line: the caller knows what the file is for and says so in its own message.
struct TextFile {
  // Far above any table or setting the game keeps, far below what would exhaust memory.
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} << 20;

  // The file's text (a leading byte-order mark dropped); nothing when it cannot be read, is not a
  // regular file (a folder, a pipe, a device) or holds more than kMaxBytes. Temporary files that
  // an earlier write of it left behind when its process died are removed first.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);
  // Replaces the whole file, creating its folder when needed. The text goes to a temporary file
  // of a name of its own beside it first, which is then renamed over it and the folder synced: a
  // reader sees the old text or the new one, never a part, a failed write leaves the old file as
  // it was, and two writers at once never write into each other's temporary file. Temporary files
  // of dead writers of the same file are removed; a live writer's are left alone.
  static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
