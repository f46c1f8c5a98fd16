#pragma once

#include "platform/render/StencilState.h"

namespace platform {

class FieldVisitor;

// The stencil part of a render-objects settings record; it applies only with its override flag on.
struct StencilSettings {
  bool overrideStencilState = false;
  int stencilReference = 0;
  CompareFunction stencilCompareFunction = CompareFunction::Always;
  StencilOperation passOperation = StencilOperation::Keep;
  StencilOperation failOperation = StencilOperation::Keep;
  StencilOperation zFailOperation = StencilOperation::Keep;

  void DeclareFields(FieldVisitor& fields);
};

}  // namespace platform
