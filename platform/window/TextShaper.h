#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;
struct hb_buffer_t;
struct UBiDi;

namespace platform {

// One glyph of a shaped line: which font and glyph, and where its origin sits, in pixels from the
// line's start on the baseline (y up).
struct ShapedGlyph {
  int font = 0;
  unsigned glyph = 0;
  float x = 0.0f;
  float y = 0.0f;
};

// Lays out a line of UTF-8 text as a reader of its language expects: the bidirectional order
// (so Arabic reads right to left among left-to-right text), shaping (Arabic letters joined), and
// per run the first font, of Debian's fonts, that holds all its letters.
class TextShaper {
 public:
  // Throws std::runtime_error when none of the fonts can be opened.
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Replaces `glyphs` with the line's glyphs in visual order; returns the line's width in pixels.
  float Shape(std::string_view utf8, int pixelSize, std::vector<ShapedGlyph>& glyphs);
  // The face of a font of ShapedGlyph::font, set to the pixel size of the latest Shape.
  FT_FaceRec_* Face(int font) const { return faces_[static_cast<std::size_t>(font)]; }
  // Whether the font holds a letter for every character of the text (spaces aside).
  bool Covers(int font, std::u16string_view text) const;
  int FontCount() const { return static_cast<int>(faces_.size()); }

 private:
  void SetSize(int pixelSize);
  int FontFor(std::u16string_view run) const;
  float ShapeRun(std::u16string_view run, bool rightToLeft, float penX, std::vector<ShapedGlyph>& glyphs);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<FT_FaceRec_*> faces_;
  std::vector<hb_font_t*> fonts_;
  hb_buffer_t* buffer_ = nullptr;
  UBiDi* bidi_ = nullptr;
  std::u16string utf16_;
  int pixelSize_ = 0;
};

}  // namespace platform
