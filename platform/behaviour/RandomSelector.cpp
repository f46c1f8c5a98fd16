#include "platform/behaviour/RandomSelector.h"

#include <numeric>
#include <utility>

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Random.h"

namespace platform {

static const RegisterTask<RandomSelector> registration("RandomSelector", "Composites");

void RandomSelector::OnStart() {
  if (order_.size() != ChildCount()) {
    order_.resize(ChildCount());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }
  // A start primed by a conditional abort keeps the order that was being run.
  if (!Primed()) {
    for (std::size_t i = order_.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)));
      std::swap(order_[i - 1], order_[j]);
    }
  }
  Selector::OnStart();
}

}  // namespace platform
