#pragma once

namespace platform {

// How a depth or stencil test compares a drawn value with the one already held.
enum class CompareFunction {
  Never = 0,
  Less = 1,
  Equal = 2,
  LessEqual = 3,
  Greater = 4,
  NotEqual = 5,
  GreaterEqual = 6,
  Always = 7,
};

}  // namespace platform
