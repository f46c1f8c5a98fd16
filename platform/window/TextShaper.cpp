/*
 * Turns UTF-8 text into positioned glyphs. Shape converts the text to UTF-16, has ICU split it
 * into runs of one direction in visual order, and passes each to ShapeRun, which picks a font and
 * lets HarfBuzz place the glyphs. The pen position is handed from run to run and ends up as the
 * width of the text. The buffers are reused between calls, so one shaper must not be used by two
 * threads at once.
 */
#include "platform/window/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <stdexcept>

namespace platform {
namespace {

// In the order they are tried for a run: DejaVu Sans covers Latin, Cyrillic and Arabic; the Noto
// faces fill in what it lacks.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
};

}  // namespace

TextShaper::TextShaper() {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
  for (const char* file : kFontFiles) {
    FT_Face face = nullptr;
    // A missing file is skipped, so font numbers count the fonts that did load. faces_ and fonts_
    // grow together and share those numbers.
    if (FT_New_Face(library_, file, 0, &face) != 0) continue;
    faces_.push_back(face);
    fonts_.push_back(hb_ft_font_create_referenced(face));
  }
  if (faces_.empty()) {
    // The destructor does not run when a constructor throws, so the library is released here.
    FT_Done_FreeType(library_);
    throw std::runtime_error("no font to draw text with (fonts-dejavu-core is installed by scripts/setup.sh)");
  }
  buffer_ = hb_buffer_create();
  bidi_ = ubidi_open();
}

TextShaper::~TextShaper() {
  ubidi_close(bidi_);
  hb_buffer_destroy(buffer_);
  // HarfBuzz fonts hold references to the faces, so they go first, and the library that owns the
  // faces goes last.
  for (hb_font_t* font : fonts_) hb_font_destroy(font);
  for (FT_Face face : faces_) FT_Done_Face(face);
  FT_Done_FreeType(library_);
}

void TextShaper::SetSize(int pixelSize) {
  if (pixelSize == pixelSize_) return;
  pixelSize_ = pixelSize;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    FT_Set_Pixel_Sizes(faces_[i], 0, static_cast<FT_UInt>(pixelSize));
    // HarfBuzz keeps its own scale taken from the face, and without this call it would go on
    // shaping at the old size.
    hb_ft_font_changed(fonts_[i]);
  }
}

bool TextShaper::Covers(int font, std::u16string_view text) const {
  const FT_Face face = faces_[static_cast<std::size_t>(font)];
  std::size_t i = 0;
  while (i < text.size()) {
    UChar32 c = 0;
    // Joins surrogate pairs into one code point and moves i on by one or two units.
    U16_NEXT(text.data(), i, text.size(), c);
    // Controls, spaces and zero-width marks need no visible glyph, so lacking them does not rule a
    // font out.
    if (c <= 0x20 || c == 0xA0 || (c >= 0x200B && c <= 0x200F)) continue;
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0) return false;
  }
  return true;
}

int TextShaper::FontFor(std::u16string_view run) const {
  for (int font = 0; font < FontCount(); ++font) {
    if (Covers(font, run)) return font;
  }
  // When no font covers the whole run the first one is used, and characters it lacks come out as
  // its missing-glyph shape.
  return 0;
}

float TextShaper::Shape(std::string_view utf8, int pixelSize, std::vector<ShapedGlyph>& glyphs) {
  glyphs.clear();
  SetSize(pixelSize);
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // This first call only measures. It reports a buffer overflow as an error by design, so the
  // status is reset before the real conversion.
  u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  status = U_ZERO_ERROR;
  utf16_.resize(static_cast<std::size_t>(length));
  u_strFromUTF8(utf16_.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status) || length == 0) return 0.0f;
  // The first strongly directional character sets the paragraph's direction, or left to right if
  // there is none.
  ubidi_setPara(bidi_, utf16_.data(), length, UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return 0.0f;
  const int32_t runs = ubidi_countRuns(bidi_, &status);
  float penX = 0.0f;
  for (int32_t r = 0; r < runs && U_SUCCESS(status); ++r) {
    int32_t start = 0, runLength = 0;
    const UBiDiDirection direction = ubidi_getVisualRun(bidi_, r, &start, &runLength);
    penX = ShapeRun(std::u16string_view(utf16_).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(runLength)),
                    direction == UBIDI_RTL, penX, glyphs);
  }
  return penX;
}

float TextShaper::ShapeRun(std::u16string_view run, bool rightToLeft, float penX, std::vector<ShapedGlyph>& glyphs) {
  const int font = FontFor(run);
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(run.data()), static_cast<int>(run.size()), 0,
                      static_cast<int>(run.size()));
  hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Fills in only what is still unset, such as the script, so the direction given above stays.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(fonts_[static_cast<std::size_t>(font)], buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.font = font;
    // After shaping, codepoint holds a glyph index of the font, not a character.
    g.glyph = info[i].codepoint;
    // Positions come in 64ths of a pixel: with the pen at 20, an offset of 32 gives 20.5. The
    // offset shifts this glyph alone, while the advance moves the pen. Right-to-left glyphs also
    // arrive in visual order, so the pen moves right for both directions.
    g.x = penX + static_cast<float>(position[i].x_offset) / 64.0f;
    g.y = static_cast<float>(position[i].y_offset) / 64.0f;
    glyphs.push_back(g);
    penX += static_cast<float>(position[i].x_advance) / 64.0f;
  }
  return penX;
}

}  // namespace platform
