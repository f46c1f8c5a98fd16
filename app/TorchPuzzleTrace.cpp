/*
 * Walks a level's object tree for components that light a puzzle's torch and subscribes small
 * records to their start events and to the puzzle's own steps. The records are the subscribers, so
 * unique_ptr keeps their addresses steady while the vectors grow. Events then arrive at a record,
 * which writes a line through the trace's sink. One flag per puzzle lets a single outcome through
 * between two resets.
 */
#include "TorchPuzzleTrace.h"

#include <optional>

#include <fmt/format.h>

#include "Actions/MyAction.h"
#include "Actions/TorchAction.h"
#include "Data/ObjectData.h"
#include "DeclaredFields.h"
#include "Int Objects/UsableObject.h"
#include "Puzzles/TorchPuzzleController.h"

void TorchPuzzleTrace::Puzzle::Lit(int index) const { trace->line_(fmt::format("puzzle '{}': torch {} lit", name, index)); }

// The first outcome wins until Reset() clears the flag. A success step followed by the reset thus
// prints "met" and then only the reset line.
void TorchPuzzleTrace::Puzzle::Tested(const char* outcome) {
  if (tested) return;
  tested = true;
  trace->line_(fmt::format("puzzle '{}': combination {}", name, outcome));
}

// Only a test resets the torches, so a reset that nothing announced follows a miss.
void TorchPuzzleTrace::Puzzle::Reset() {
  Missed();
  tested = false;
  trace->line_(fmt::format("puzzle '{}': torches reset", name));
}

void TorchPuzzleTrace::Attach() {
  // PuzzleOf() matches puzzles by controller address, so records of an earlier level must be gone
  // before the walk starts.
  puzzles_.clear();
  torches_.clear();
  for (platform::SceneObject* root : engine_.Roots()) AttachBelow(*root);
}

// Inactive objects included: they may be activated later.
void TorchPuzzleTrace::AttachBelow(platform::SceneObject& object) {
  for (const auto& component : object.Components()) {
    auto* lighting = dynamic_cast<TorchAction*>(component.get());
    auto* controller = lighting ? RefFieldOf<TorchPuzzleController>(*lighting, "_torchPuzzleController") : nullptr;
    const std::optional<platform::FieldRef> index = lighting ? FieldOf(*lighting, "_torchIndex") : std::nullopt;
    if (!controller || !index) continue;
    // The index is copied here, so a later change of the component's field does not show in the
    // lines.
    torches_.push_back(std::make_unique<Torch>(Torch{PuzzleOf(*controller), *std::get<int*>(index->value)}));
    lighting->StartEvent.Subscribe(torches_.back().get(), &Torch::Lit);
  }
  for (const platform::Transform* child : object.GetTransform().Children()) AttachBelow(child->Owner());
}

// Made at the first torch that names it, subscribed to its success and dialogue steps and to its
// first torch's first reset step.
TorchPuzzleTrace::Puzzle* TorchPuzzleTrace::PuzzleOf(platform::Component& controller) {
  for (const auto& puzzle : puzzles_) {
    if (puzzle->controller == &controller) return puzzle.get();
  }
  puzzles_.push_back(std::make_unique<Puzzle>(Puzzle{this, &controller, controller.Owner().Name()}));
  Puzzle* puzzle = puzzles_.back().get();
  if (auto* success = RefFieldOf<MyAction>(controller, "_successAction")) {
    success->StartEvent.Subscribe(puzzle, &Puzzle::Met);
  }
  if (auto* dialogue = RefFieldOf<MyAction>(controller, "_dialogueAction")) {
    dialogue->StartEvent.Subscribe(puzzle, &Puzzle::Missed);
  }
  // One torch stands for all, so a reset gives one line however many torches the puzzle has.
  auto* firstTorch = FirstOfList<UsableObject>(controller, "_torches");
  if (auto* reset = firstTorch ? FirstOfList<MyAction>(*firstTorch, "_resetActions") : nullptr) {
    reset->StartEvent.Subscribe(puzzle, &Puzzle::Reset);
  }
  return puzzle;
}
