#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// One file of analytics events, one JSON line each, mirrored in memory. Owns the file's repair and
// its cap; relies on the text-file writes, which keep the old file when a rewrite fails.
//
// The file is read at first use: a last line cut off by an interrupted run is dropped from the
// file (one information line) so that the next event starts a line of its own. It never holds
// more than kMaxEvents: the event that would pass the cap first drops the oldest kDroppedAtCap
// (one information line). A rewrite that fails costs one error line and leaves the old file,
// whose surplus is only ever events already dropped here, oldest first; the next rewrite mends it.
class AnalyticsEventFile {
 public:
  static constexpr std::size_t kMaxEvents = 10000;
  static constexpr std::size_t kDroppedAtCap = 1000;

  // `where` is asked at each use, so the file follows the persistent folder.
  explicit AnalyticsEventFile(std::function<std::filesystem::path()> where) : where_(std::move(where)) {}

  // The events in the file, oldest first.
  const std::deque<std::string>& Lines();

  // Adds one event at the end. Throws std::runtime_error when it cannot be written; the event is
  // then not kept.
  void Append(const std::string& line);

  // Drops the `count` oldest events (all of them if there are fewer) and rewrites the file.
  void DropOldest(std::size_t count);

 private:
  void LoadOnce();
  void EndTornLine(std::string& text);
  void MakeRoom();
  void Rewrite();

  std::function<std::filesystem::path()> where_;
  std::deque<std::string> lines_;
  bool loaded_ = false;
  bool endsInsideALine_ = false;  // a cut-off line could not be dropped: the next append ends it
};

}  // namespace platform
