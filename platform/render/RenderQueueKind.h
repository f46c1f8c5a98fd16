#pragma once

namespace platform {

// Which objects a pass draws by how their own material draws: opaque ones (alpha 1) or
// see-through ones (alpha below 1).
enum class RenderQueueKind {
  Opaque = 0,
  Transparent = 1,
};

}  // namespace platform
