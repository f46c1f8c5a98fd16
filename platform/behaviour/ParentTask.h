#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/behaviour/Task.h"

namespace platform {

// A task with children, which it owns; interrupting it interrupts them.
class ParentTask : public Task {
 public:
  void AddChild(std::unique_ptr<Task> child) { children_.push_back(std::move(child)); }
  std::size_t ChildCount() const { return children_.size(); }
  Task& Child(std::size_t index) const { return *children_[index]; }

 protected:
  void InterruptChildren() override {
    for (const auto& child : children_) child->Interrupt();
  }

 private:
  std::vector<std::unique_ptr<Task>> children_;
};

}  // namespace platform
