#include "platform/services/AnalyticsEventFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/TextFile.h"

namespace platform {
namespace {

// Whether a line holds one whole event, read by the reader every JSON goes through.
bool IsJson(std::string_view line) {
  try {
    JsonDocument::Parse(line, "an analytics event");
    return true;
  } catch (const LoadError&) {
    return false;
  }
}

}  // namespace

const std::deque<std::string>& AnalyticsEventFile::Lines() {
  LoadOnce();
  return lines_;
}

void AnalyticsEventFile::Append(const std::string& line) {
  LoadOnce();
  MakeRoom();
  const std::filesystem::path file = where_();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (endsInsideALine_) out << '\n';
  out << line << '\n';
  out.flush();
  if (!out) throw std::runtime_error("Analytics: cannot write " + file.string());
  endsInsideALine_ = false;
  lines_.push_back(line);
}

void AnalyticsEventFile::DropOldest(std::size_t count) {
  LoadOnce();
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
  Rewrite();
}

void AnalyticsEventFile::LoadOnce() {
  if (loaded_) return;
  loaded_ = true;
  std::optional<std::string> text = TextFile::Read(where_());
  if (!text) return;
  EndTornLine(*text);
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (IsJson(line)) lines_.push_back(line);
  }
}

// A run cut off inside a write leaves a last line without its end. A whole event only lacks the
// line end; anything else is what was written of one, dropped so that no later event joins it.
void AnalyticsEventFile::EndTornLine(std::string& text) {
  if (text.empty() || text.back() == '\n') return;
  const std::size_t start = text.rfind('\n') + 1;  // 0 when the file is one line
  const std::size_t tornBytes = text.size() - start;
  const bool wholeEvent = IsJson(std::string_view(text).substr(start));
  if (wholeEvent) {
    text += '\n';
  } else {
    text.resize(start);
  }
  const std::filesystem::path file = where_();
  std::string error;
  if (!TextFile::Write(file, text, &error)) {
    Log::Error("Analytics: could not end the cut-off last line of " + file.filename().string() + " (" + error + ")");
    endsInsideALine_ = true;
    return;
  }
  if (!wholeEvent) {
    Log::Info("Analytics: dropped the " + std::to_string(tornBytes) + " bytes of a cut-off event at the end of " +
              file.filename().string());
  }
}

void AnalyticsEventFile::MakeRoom() {
  if (lines_.size() < kMaxEvents) return;
  const std::size_t dropped = lines_.size() - (kMaxEvents - kDroppedAtCap);
  Log::Info("Analytics: " + where_().filename().string() + " holds at most " + std::to_string(kMaxEvents) +
            " events; dropped the oldest " + std::to_string(dropped));
  DropOldest(dropped);
}

void AnalyticsEventFile::Rewrite() {
  std::string text;
  for (const std::string& line : lines_) text += line + '\n';
  const std::filesystem::path file = where_();
  std::string error;
  if (TextFile::Write(file, text, &error)) {
    endsInsideALine_ = false;
    return;
  }
  Log::Error("Analytics: could not rewrite " + file.filename().string() + " (" + error + "); it keeps its earlier events");
}

}  // namespace platform
