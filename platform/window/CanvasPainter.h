#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/TextShaper.h"

namespace platform {

class CanvasDrawList;
class GlTextures;
struct CanvasItem;

// Draws a canvas over the bound screen, stretched to it: images as tinted quads (a fill amount
// below 1 cuts the quad from the right), texts shaped and centred in their rectangles, one line
// each, sized by the rectangle's height. Rich texts are drawn without their markup tags.
class CanvasPainter {
 public:
  explicit CanvasPainter(GlTextures& textures);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  void Draw(const CanvasDrawList& canvas, int width, int height);
  // Draws over the whole bound screen `picture` (black when 0), then `items` placed in pixels from
  // the screen's lower-left corner; its draw calls add to those of the frame's Draw.
  void DrawOver(GLuint picture, std::span<const CanvasItem> items, int width, int height);
  std::size_t DrawCalls() const { return drawCalls_; }

  // The pixel size of a text in a rectangle this many pixels tall.
  static int FontPixels(float rectPixelHeight);
  // The text without markup tags ("<b>Key</b>" shows "Key").
  static void StripTags(const std::string& rich, std::string& out);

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
  void DrawItems(std::span<const CanvasItem> items, Vector2 scale);
  void End();
  void DrawImage(const CanvasItem& item, Vector2 scale);
  void DrawText(const CanvasItem& item, Vector2 scale);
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
  std::string stripped_;
  GLuint texture_ = 0;
  bool coverage_ = false;
  std::size_t drawCalls_ = 0;
};

}  // namespace platform
