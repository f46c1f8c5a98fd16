#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/window/GlTarget.h"

namespace platform {

class RenderTexture;
class Sprite;

// The GPU side of pictures: a sprite's image, read from its PNG at first use (plain white
// without one, or when it cannot be read, which is logged once), and the off-screen target of a
// render texture. Keyed by the asset, which lives as long as the run.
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
  GLuint Of(const Sprite* sprite);
  GlTarget& TargetOf(const RenderTexture& texture);
  // The colour of a render texture's target, or white before anything was drawn into it.
  GLuint ColorOf(const RenderTexture& texture);

 private:
  GLuint white_ = 0;
  std::unordered_map<const Sprite*, GLuint> sprites_;
  std::unordered_map<const RenderTexture*, std::unique_ptr<GlTarget>> targets_;
};

}  // namespace platform
