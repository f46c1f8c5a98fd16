#pragma once

#include "platform/render/CompareFunction.h"

namespace platform {

// Whether drawn surfaces write their depth, and how they are tested against the depth held.
struct DepthState {
  bool write = true;
  CompareFunction compare = CompareFunction::LessEqual;
  bool operator==(const DepthState&) const = default;
};

}  // namespace platform
