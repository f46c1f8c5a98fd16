/*
 * Declares to a visitor the three conditions that choose a pass's objects.
 */
#include "platform/render/RenderObjectsFilter.h"

#include "platform/core/Fields.h"

namespace platform {

void RenderObjectsFilter::DeclareFields(FieldVisitor& fields) {
  fields("renderQueueType", renderQueueType);
  fields("layerMask", layerMask);
  fields("passNames", passNames);
}

}  // namespace platform
