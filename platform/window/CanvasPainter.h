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
#include "platform/window/GlProgram.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/TextShaper.h"

namespace platform {

class CanvasFrame;
class GlTextures;
class RenderAssets;
class RenderFrame;
struct CanvasDraw;

// Draws a canvas over the bound screen, stretched to it: images as tinted quads (a fill amount
// below 1 cuts the quad from the right), texts shaped and centred in their rectangles, one line
// each, sized by the rectangle's height. Rich texts are drawn without their markup tags.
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
    int pixelSize = 0;
    float width = 0.0f;
    std::vector<ShapedGlyph> glyphs;
  };

  void Begin(int width, int height);
  void DrawItems(const CanvasFrame& canvas, const RenderAssets* assets, Vector2 scale);
  void End();
  void DrawImage(const CanvasDraw& item, const RenderAssets* assets, Vector2 scale);
  void DrawText(const CanvasFrame& canvas, const CanvasDraw& item, Vector2 scale);
  const ShapedLine& Shaped(const std::string& text, int pixelSize);
  void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
  // Starts a batch with this texture, drawing the one before when it differs.
  void Use(GLuint texture, bool coverage);
  void Flush();

  GlTextures& textures_;
  std::unique_ptr<GlProgram> program_;
  TextShaper shaper_;
  GlyphAtlas atlas_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_map<std::string, ShapedLine> lines_;
  std::string lineText_;  // the text being drawn, as the lines are keyed
  GLuint texture_ = 0;
  bool coverage_ = false;
  std::size_t drawCalls_ = 0;
};

}  // namespace platform
