#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

// Follows the torch puzzles of a loaded level and tells, as lines: each torch lit with its index,
// each test of the lit torches (combination met or missed) and each reset of the torches. The
// puzzle itself tells nothing, so a test shows through the steps it plays: the success step, the
// failure's dialogue step, or the first torch's reset step coming without either. It adds no
// behaviour.
class TorchPuzzleTrace {
 public:
  using LineSink = std::function<void(const std::string&)>;

  TorchPuzzleTrace(platform::Engine& engine, LineSink line) : engine_(engine), line_(std::move(line)) {}

  void Attach();

 private:
  // One puzzle's reports, with whether its test since the last reset has been told.
  struct Puzzle {
    TorchPuzzleTrace* trace;
    const platform::Component* controller;
    std::string name;
    bool tested = false;
    void Lit(int index) const;
    void Met() { Tested("met"); }
    void Missed() { Tested("missed"); }
    void Tested(const char* outcome);
    void Reset();
  };
  struct Torch {
    Puzzle* puzzle;
    int index;
    void Lit() { puzzle->Lit(index); }
  };

  void AttachBelow(platform::SceneObject& object);
  Puzzle* PuzzleOf(platform::Component& controller);

  platform::Engine& engine_;
  LineSink line_;
  std::vector<std::unique_ptr<Puzzle>> puzzles_;
  std::vector<std::unique_ptr<Torch>> torches_;
};
