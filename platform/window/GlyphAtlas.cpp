/*
 * Renders glyphs with FreeType and packs them into a one-channel texture, remembering where each
 * one went. Find answers from the map when it can. Otherwise it renders the glyph, places it at
 * the pen and moves the pen right, going to a new row or clearing everything when space runs out.
 */
#include "platform/window/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/window/TextShaper.h"

namespace platform {
namespace {

// The empty pixel between glyphs keeps linear filtering from picking up a neighbour.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const std::vector<unsigned char> empty(static_cast<std::size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

// Only the bookkeeping is reset, and the old pixels stay until they are overwritten. References
// returned by Find dangle afterwards.
void GlyphAtlas::Clear() {
  glyphs_.clear();
  penX_ = penY_ = rowHeight_ = 0;
}

// pixelSize only goes into the key, so the shaper must already be set to that size, or a glyph is
// stored under the wrong one.
const AtlasGlyph& GlyphAtlas::Find(TextShaper& shaper, int font, unsigned glyph, int pixelSize) {
  const std::uint64_t key = (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  FT_Face face = shaper.Face(font);
  AtlasGlyph placed;
  // If loading fails, an all-zero entry is still stored, so the glyph is not tried again.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // With the pen at 1000, a glyph 30 wide needs 1031 pixels and starts a new row.
    if (penX_ + w + kPadding > kSize) {
      penX_ = 0;
      penY_ += rowHeight_ + kPadding;
      rowHeight_ = 0;
    }
    if (penY_ + h + kPadding > kSize) Clear();
    if (w > 0 && h > 0) {
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // At one byte per pixel the pitch equals the row length in pixels. It is set back to 0 below
      // so that later uploads are not skewed.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
      glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // The bitmap's first row is its top: the atlas keeps it so, and the quad flips it.
    placed.uvMin = Vector2(penX_, penY_ + h) / static_cast<float>(kSize);
    placed.uvMax = Vector2(penX_ + w, penY_) / static_cast<float>(kSize);
    // bitmap_top measures from the baseline up to the top row, so subtracting the height gives the
    // bottom: a top of 10 and a height of 12 give -2.
    placed.offset = Vector2(face->glyph->bitmap_left, face->glyph->bitmap_top - h);
    placed.size = Vector2(w, h);
    penX_ += w + kPadding;
    rowHeight_ = std::max(rowHeight_, h);
  }
  return glyphs_.emplace(key, placed).first->second;
}

}  // namespace platform
