#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

// Turns the facts posted on the trace channel into the run's trace lines ("frame <n>: ...")
// through one table, and adds no behaviour: a fact the table does not name writes nothing. It
// listens from its construction to its end.
class TraceWatcher {
 public:
  // How one kind of fact reads. In `line`, {name} stands for the subject's name (a component's
  // object's), {kind} for the subject's type, {detail} for the fact's detail, {build index} and
  // {objects} for the active scene's index in the build and its number of scene objects.
  struct Row {
    std::string_view what;
    std::string_view line;
    // Told for the first fact of each detail in the run only.
    bool firstOfEachDetail = false;
  };
  using LineSink = std::function<void(const std::string&)>;

  static std::span<const Row> Rows();

  TraceWatcher(const platform::Engine& engine, LineSink sink);
  TraceWatcher(const TraceWatcher&) = delete;
  TraceWatcher& operator=(const TraceWatcher&) = delete;

  // The line a fact reads as, without its frame; nothing for a fact no row names, or for one
  // whose row tells each detail once and has told this one.
  std::optional<std::string> LineOf(const platform::TraceFact& fact);

 private:
  void Write(const platform::TraceFact& fact);
  std::string Fill(std::string_view pattern, const platform::TraceFact& fact) const;
  std::string Placeholder(std::string_view key, const platform::TraceFact& fact) const;
  // Whether this is the first fact of its kind with its detail, which it then remembers.
  bool FirstTold(const platform::TraceFact& fact);

  const platform::Engine& engine_;
  LineSink sink_;
  std::vector<std::pair<std::string, std::string>> toldDetails_;  // kind and detail
  // Made last, so that no fact arrives before the rest is in place.
  platform::Trace::Listen listen_;
};
