#pragma once

#include <cstddef>
#include <vector>

#include "platform/behaviour/Selector.h"

namespace platform {

// A selector that tries its children in a new random order each time it starts.
class RandomSelector : public Selector {
 public:
  void OnStart() override;

 protected:
  Task& At(std::size_t position) const override { return Child(order_[position]); }

 private:
  std::vector<std::size_t> order_;
};

}  // namespace platform
