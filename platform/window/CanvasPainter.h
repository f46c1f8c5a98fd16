#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/CanvasFrame.h"
#include "platform/ui/LabelFit.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/TextShaper.h"

namespace platform {

class GlTextures;
class RenderAssets;
class RenderFrame;

// Where the letters of a drawn text lie, in pixels from the screen's lower-left corner (empty when
// it drew none).
struct PixelBox {
  Vector2 min{0.0f};
  Vector2 max{0.0f};
  bool empty = true;
};

// Draws a canvas over the bound screen, stretched to it: images as tinted quads (a fill amount
// below 1 cuts the quad from the right), texts shaped and centred in their rectangles, sized by
// the rectangle's height and shrunk or wrapped to fit it (LabelFit). Every item is cut to its
// clip. Rich texts are drawn without their markup tags.
class CanvasPainter {
 public:
  explicit CanvasPainter(GlTextures& textures);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  // The frame's canvas; its sprites are resolved through the frame's assets.
  void Draw(const RenderFrame& frame, int width, int height);
  // Draws over the whole bound screen `picture` (black when 0), then `items` (without sprites)
  // placed in pixels from the screen's lower-left corner; its draw calls add to those of Draw.
  void DrawOver(GLuint picture, const CanvasFrame& items, int width, int height);
  std::size_t DrawCalls() const { return drawCalls_; }
  // Where the latest Draw put the letters of each text of its canvas, in the canvas's order (a
  // DrawOver after it adds those of its own items).
  std::span<const PixelBox> TextBoxes() const { return textBoxes_; }

  // The pixel size of a text in a rectangle this many pixels tall.
  static int FontPixels(float rectPixelHeight);
  // The text without markup tags ("<b>Key</b>" shows "Key").
  static void StripTags(std::string_view rich, std::string& out);

 private:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
  };
  struct ShapedLine {
    float width = 0.0f;
    std::vector<ShapedGlyph> glyphs;
  };
  // A text as fitted to a box of pixels at a largest size.
  struct ShapedLabel {
    int pixelSize = 0;
    float lineHeight = 0.0f;
    std::vector<ShapedLine> lines;
  };
  // Measures with the painter's shaper.
  class ShaperMeasure final : public LabelFit::Measure {
   public:
    explicit ShaperMeasure(TextShaper& shaper) : shaper_(shaper) {}
    float Width(std::string_view line, int pixelSize) override { return shaper_.Shape(line, pixelSize, glyphs_); }

   private:
    TextShaper& shaper_;
    std::vector<ShapedGlyph> glyphs_;
  };

  void Begin(int width, int height);
  void DrawItems(const CanvasFrame& canvas, const RenderAssets* assets, Vector2 scale);
  void End();
  void DrawImage(const CanvasDraw& item, const RenderAssets* assets, Vector2 scale);
  void DrawText(const CanvasFrame& canvas, const CanvasDraw& item, Vector2 scale);
  // The line's glyphs from `origin` on its baseline; where they went grows `drawn`.
  void DrawLine(const ShapedLine& line, Vector2 origin, int pixelSize, const CanvasClip& clip, PixelBox& drawn);
  const ShapedLabel& Shaped(const std::string& text, Vector2 box, int largestPixels);
  // False when the clip leaves nothing of the quad.
  bool Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color, const CanvasClip& clip = {});
  // Starts a batch with this texture, drawing the one before when it differs.
  void Use(GLuint texture, bool coverage);
  void Flush();

  GlTextures& textures_;
  std::unique_ptr<GlProgram> program_;
  TextShaper shaper_;
  ShaperMeasure measure_{shaper_};
  LabelFit fit_;
  GlyphAtlas atlas_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_map<std::string, ShapedLabel> labels_;  // by text, box and largest size
  std::string labelKey_;
  std::vector<PixelBox> textBoxes_;
  std::string lineText_;  // the text being drawn, as the lines are keyed
  GLuint texture_ = 0;
  bool coverage_ = false;
  std::size_t drawCalls_ = 0;
};

}  // namespace platform
