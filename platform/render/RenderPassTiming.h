#pragma once

namespace platform {

// Where in a camera's drawing a queued pass runs. After the opaque objects is the default; it
// comes before the transparent objects (there is no sky to come between).
enum class RenderPassTiming {
  BeforeOpaques = 0,
  AfterOpaques = 1,
  AfterTransparents = 2,
};

}  // namespace platform
