#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/window/GlTarget.h"

namespace platform {

class RenderAssets;

// The GPU side of pictures: the image textures of sprites and materials, uploaded at their first
// use (mipmapped, repeating; plain white for a sprite without one), and the off-screen target of
// a render texture. Keyed by the asset's object id, which names it for the whole run.
class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  GLuint White() const { return white_; }
  // A texture of an image file's bytes (PNG, JPEG...), or 0 when they hold none; the caller
  // deletes it.
  static GLuint FromFileBytes(const std::string& bytes);
  // A sprite that a frame names, resolved through the frame's assets at its first use.
  GLuint Of(ObjectId sprite, const RenderAssets& assets);
  // An image texture that a frame names, uploaded at its first use; white for an unset id.
  GLuint TextureOf(ObjectId texture, const RenderAssets& assets);
  GlTarget& TargetOf(ObjectId renderTexture);
  // The colour of a render texture's target, or white before anything was drawn into it.
  GLuint ColorOf(ObjectId renderTexture);

 private:
  GLuint white_ = 0;
  std::unordered_map<std::uint64_t, GLuint> textures_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GlTarget>> targets_;
};

}  // namespace platform
