#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine log. Lines are kept (newest last, up to a cap) so tests and the app can read them,
// and passed to an optional sink as they are written.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  static const std::deque<LogLine>& Lines();
  // The kept lines of one level, oldest first.
  static std::vector<std::string> Texts(LogLevel level);
  static bool Contains(std::string_view text, LogLevel level = LogLevel::Error);
  static std::size_t Count(std::string_view text, LogLevel level = LogLevel::Error);
  static void Clear();

  using Sink = std::function<void(const LogLine&)>;
  static void SetSink(Sink sink);

  static constexpr std::size_t kMaxKeptLines = 100000;
};

}  // namespace platform
