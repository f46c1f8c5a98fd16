/*
 * Keeps one process-wide list of log lines: both levels go through one writer, which stores the
 * line and then hands it to the sink, while the readers scan that same list.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {
namespace {

struct LogState {
  std::deque<LogLine> lines;
  Log::Sink sink;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Making room first keeps the list within the cap: with 100000 lines kept, the next write drops
  // the oldest and adds one.
  if (s.lines.size() == Log::kMaxKeptLines) s.lines.pop_front();
  s.lines.push_back(LogLine{level, std::string(text)});
  if (s.sink) s.sink(s.lines.back());
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

const std::deque<LogLine>& Log::Lines() { return State().lines; }

std::vector<std::string> Log::Texts(LogLevel level) {
  std::vector<std::string> texts;
  for (const LogLine& line : State().lines) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

std::size_t Log::Count(std::string_view text, LogLevel level) {
  const auto& lines = State().lines;
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

// Matches a line's whole text, not a part of it: "disk" does not find "disk full".
bool Log::Contains(std::string_view text, LogLevel level) { return Count(text, level) > 0; }

void Log::Clear() { State().lines.clear(); }

void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

}  // namespace platform
