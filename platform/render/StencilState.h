#pragma once

#include "platform/render/CompareFunction.h"

namespace platform {

enum class StencilOperation {
  Keep = 0,
  Zero = 1,
  Replace = 2,
  IncrementSaturate = 3,
  DecrementSaturate = 4,
  Invert = 5,
  IncrementWrap = 6,
  DecrementWrap = 7,
};

// The stencil test of drawn surfaces against the reference value, and what each outcome writes.
struct StencilState {
  int reference = 0;
  CompareFunction compare = CompareFunction::Always;
  StencilOperation pass = StencilOperation::Keep;
  StencilOperation fail = StencilOperation::Keep;
  StencilOperation depthFail = StencilOperation::Keep;
  bool operator==(const StencilState&) const = default;
};

}  // namespace platform
