#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/MathTypes.h"

namespace platform {

class TextShaper;

// Where a rendered glyph lies in the atlas and how it sits on its origin, in pixels.
struct AtlasGlyph {
  Vector2 uvMin{0.0f};
  Vector2 uvMax{0.0f};
  Vector2 offset{0.0f};  // from the origin to the bitmap's lower-left corner, y up
  Vector2 size{0.0f};
};

// Glyph bitmaps rendered by FreeType at first use, packed in rows into one coverage texture. When
// it is full it starts afresh (what a frame still needs is rendered again).
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at the shaper's current pixel size.
  const AtlasGlyph& Find(TextShaper& shaper, int font, unsigned glyph, int pixelSize);
  GLuint Texture() const { return texture_; }

 private:
  void Clear();

  GLuint texture_ = 0;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int penX_ = 0;
  int penY_ = 0;
  int rowHeight_ = 0;
};

}  // namespace platform
