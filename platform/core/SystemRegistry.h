#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

// Owns the engine's systems, each made on first use and run in the order of its place, whichever
// was made first. Relies on nothing but their own phase work.
class SystemRegistry {
 public:
  template <class S>
  S& Get(Engine& engine) {
    const std::size_t slot = Slot<S>();
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    if (!bySlot_[slot]) {
      auto system = std::make_unique<S>(engine);
      bySlot_[slot] = system.get();
      Add(S::kPlace, std::move(system));
    }
    return *static_cast<S*>(bySlot_[slot]);
  }
  template <class S>
  S* Find() const {
    const std::size_t slot = Slot<S>();
    return slot < bySlot_.size() ? static_cast<S*>(bySlot_[slot]) : nullptr;
  }

  // Every system in place order; one made meanwhile takes its turn if its place is still to come.
  void Run(EnginePhase phase);
  // Ends every system, the latest place first.
  void Clear();

 private:
  struct PlacedSystem {
    SystemPlace place;
    std::unique_ptr<EngineSystem> system;
  };

  template <class S>
  static std::size_t Slot() {
    static const std::size_t slot = nextSlot_++;
    return slot;
  }
  static inline std::size_t nextSlot_ = 0;

  void Add(SystemPlace place, std::unique_ptr<EngineSystem> system);

  std::vector<PlacedSystem> systems_;  // in SystemPlace order
  std::vector<EngineSystem*> bySlot_;
  std::size_t running_ = 0;
  bool isRunning_ = false;
};

}  // namespace platform
