#pragma once

#include <array>
#include <memory>

#include <epoxy/gl.h>

#include "platform/window/GlProgram.h"

namespace platform {

class GlTarget;
struct GpuMesh;
struct ViewDraw;
struct ViewEffects;

// The screen's view put onto the bound framebuffer through the screen effects that are on, as one
// full-screen pass. Each combination of effects has a program of its own, made at its first use,
// so an effect that is off costs nothing; with every effect off the pass is a plain copy.
class GlScreenEffects {
 public:
  GlScreenEffects();
  ~GlScreenEffects();
  GlScreenEffects(const GlScreenEffects&) = delete;
  GlScreenEffects& operator=(const GlScreenEffects&) = delete;

  // Whether any effect is on; with none, a view may as well be drawn straight onto the screen.
  static bool AnyOn(const ViewEffects& effects);
  // `scene` holds the view's picture and depth; the framebuffer is `width` by `height`.
  void Draw(const ViewDraw& view, const GlTarget& scene, const GpuMesh& quad, int width, int height);

 private:
  struct Variant;
  Variant& VariantOf(const ViewDraw& view);

  std::array<std::unique_ptr<Variant>, 8> variants_;  // by the bits of the effects that are on
};

}  // namespace platform
