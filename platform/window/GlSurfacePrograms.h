#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <span>
#include <unordered_map>

#include "platform/window/GlProgram.h"

namespace platform {

struct LightDraw;

// The lit surface shader as one program for each arrangement of the lights of a surface (how many
// light it and which of them are spots), for surfaces with and without a texture, and for emissive
// ones, which neither the lights nor the fog change. The light loop is written out for that
// arrangement, so a fragment pays only for the lights there are and a point light skips the cone
// (Mesa's software rasteriser runs a loop bounded by a uniform several times slower); a surface
// without a texture samples none, as white would change nothing. Each program is made at its
// first use and kept, with its uniforms' locations.
class GlSurfacePrograms {
 public:
  // At most this many lights light a surface; further ones are left out, in gathering order.
  static constexpr int kMaxLights = 8;

  struct Program {
    explicit Program(const GlProgram& linked);
    GLint model, viewProjection, uvPerUnit, color, texture, ambient, fogColor, fogDensity, eye;
    GLint lightPosition, lightDirection, lightColor;  // arrays of kMaxLights
  };

  GlSurfacePrograms();
  ~GlSurfacePrograms();
  GlSurfacePrograms(const GlSurfacePrograms&) = delete;
  GlSurfacePrograms& operator=(const GlSurfacePrograms&) = delete;

  // Makes the program for the first kMaxLights of `lights` current and answers its locations; an
  // emissive surface's program takes no light.
  const Program& Use(std::span<const LightDraw> lights, bool textured, bool emissive);

 private:
  struct Linked;
  std::unordered_map<unsigned, std::unique_ptr<Linked>> programs_;  // by arrangement and texturing
};

}  // namespace platform
