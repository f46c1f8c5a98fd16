/*
 * Runs a per-frame pass over registered trees while letting ticks create or destroy trees.
 * Destroyed leaves null gaps during a pass, and OnPhase compacts them afterwards.
 */
#include "platform/behaviour/BehaviourTreeSystem.h"

#include <algorithm>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/core/Engine.h"

namespace platform {

void BehaviourTreeSystem::OnPhase(EnginePhase phase) {
  if (phase != EnginePhase::PerFrame) return;
  ticking_ = true;
  // Trees created by a tick wait for the next frame.
  const std::size_t count = trees_.size();
  // Walked by index because a tree created mid-pass may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    BehaviourTree* tree = trees_[i];
    if (tree && tree->IsActiveAndEnabled()) Engine::Guarded(*tree, "tree tick", [tree] { tree->Tick(); });
  }
  ticking_ = false;
  if (hasGaps_) {
    std::erase(trees_, nullptr);
    hasGaps_ = false;
  }
}

void BehaviourTreeSystem::Destroyed(BehaviourTree& tree) {
  auto it = std::find(trees_.begin(), trees_.end(), &tree);
  if (it == trees_.end()) return;
  // Erasing here would shift later trees and make the pass skip one.
  if (ticking_) {
    *it = nullptr;
    hasGaps_ = true;
  } else {
    trees_.erase(it);
  }
}

}  // namespace platform
