#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class BehaviourTree;
class Engine;

// Ticks the running trees once per frame, after the per-frame hooks, in the creation order of
// their components. A tree whose tick throws logs one error line and the others still tick.
class BehaviourTreeSystem final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::BehaviourTrees;

  explicit BehaviourTreeSystem(Engine&) {}
  void OnPhase(EnginePhase phase) override;

  void Created(BehaviourTree& tree) { trees_.push_back(&tree); }
  void Destroyed(BehaviourTree& tree);

 private:
  std::vector<BehaviourTree*> trees_;  // in creation order; null where one went mid-pass
  bool ticking_ = false;
  bool hasGaps_ = false;
};

}  // namespace platform
