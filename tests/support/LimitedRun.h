#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// Runs a piece of work in a child process of its own, under a time limit and a memory limit, so
// that a hang or a blow-up is caught and reported as such instead of taking the suite with it.
// The child is a copy of this process at the call; what the work returns comes back as text.
class LimitedRun {
 public:
  struct Limits {
    std::chrono::milliseconds time;
    std::size_t extraMemoryBytes;  // resident memory the child may grow by beyond this process's
  };
  enum class Ending { Reported, Crashed, TimedOut, OverMemory };
  struct Outcome {
    Ending ending;
    std::string report;  // the work's text, or what ended the child
  };

  static Outcome Run(const std::function<std::string()>& work, const Limits& limits);
};
