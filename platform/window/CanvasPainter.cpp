/*
 * Draws canvas items as textured quads collected into batches. Draw and DrawOver both run Begin,
 * then the items, then End; each item calls Use to choose its texture and Quad to append six
 * vertices, and Flush sends them when the texture or mode changes or the drawing ends. Depth
 * testing is off and items keep their order, so later ones cover earlier ones and only neighbours
 * can share a batch. Texts are fitted and shaped once per text, box and largest size, then drawn
 * from the kept label. All of it needs a current GL context.
 */
#include "platform/window/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/CanvasFrame.h"
#include "platform/render/RenderFrame.h"
#include "platform/window/GlTextures.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uCoverage set, the texture's red channel is a letter's opacity and the colour comes from
// the vertex alone; otherwise the texel is multiplied by the tint.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
// The share of a text's rectangle its letters may take, leaving a margin inside buttons.
constexpr float kTextArea = 0.92f;

CanvasClip PixelClip(const CanvasClip& clip, Vector2 scale) { return {clip.min * scale, clip.max * scale}; }

// Grows the box by the visible part of a quad. Callers pass only quads that Quad accepted, since
// one wholly outside the clip would give a minimum above its maximum.
void Include(PixelBox& box, Vector2 min, Vector2 max, const CanvasClip& clip) {
  min = glm::max(min, clip.min);
  max = glm::min(max, clip.max);
  box.min = box.empty ? min : glm::min(box.min, min);
  box.max = box.empty ? max : glm::max(box.max, max);
  box.empty = false;
}

}  // namespace

CanvasPainter::CanvasPainter(GlTextures& textures)
    : textures_(textures), program_(std::make_unique<GlProgram>(kVertex, kFragment)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  // The buffer has to be bound before the attribute pointers are set, because each pointer records
  // the buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

CanvasPainter::~CanvasPainter() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

int CanvasPainter::FontPixels(float rectPixelHeight) {
  // A rectangle 40 pixels tall gives 18; one of 10 gives 4.5, raised to 8, and one of 300 gives
  // 135, lowered to 96.
  return static_cast<int>(std::lround(std::clamp(rectPixelHeight * 0.45f, 8.0f, 96.0f)));
}

void CanvasPainter::StripTags(std::string_view rich, std::string& out) {
  out.clear();
  bool inTag = false;
  for (char c : rich) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out.push_back(c);
  }
}

void CanvasPainter::Draw(const RenderFrame& frame, int width, int height) {
  // Reset before the early return, so a canvas without area reports no draw calls or boxes instead
  // of the previous frame's.
  drawCalls_ = 0;
  textBoxes_.clear();
  const CanvasFrame& canvas = frame.Canvas();
  const Vector2 size = canvas.Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  Begin(width, height);
  DrawItems(canvas, &frame.Assets(), Vector2(static_cast<float>(width) / size.x, static_cast<float>(height) / size.y));
  End();
}

void CanvasPainter::DrawOver(GLuint picture, const CanvasFrame& items, int width, int height) {
  Begin(width, height);
  // Without a picture the white texture is tinted black, which gives an opaque black screen
  // through the same shader.
  Use(picture ? picture : textures_.White(), false);
  const Color tint = picture ? Color(1.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f);
  Quad(Vector2(0.0f), Vector2(static_cast<float>(width), static_cast<float>(height)), Vector2(0.0f), Vector2(1.0f), tint);
  DrawItems(items, nullptr, Vector2(1.0f));
  End();
}

void CanvasPainter::Begin(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms go to the program in use, so it is selected before they are set.
  program_->Use();
  glUniform2f(program_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  // Texture 0 matches no created texture, so the first Use starts a new batch state.
  texture_ = 0;
}

void CanvasPainter::DrawItems(const CanvasFrame& canvas, const RenderAssets* assets, Vector2 scale) {
  for (const CanvasDraw& item : canvas.Items()) {
    if (item.kind == CanvasDraw::Kind::Image) DrawImage(item, assets, scale);
    else DrawText(canvas, item, scale);
  }
}

void CanvasPainter::End() {
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void CanvasPainter::DrawImage(const CanvasDraw& item, const RenderAssets* assets, Vector2 scale) {
  if (item.fillAmount <= 0.0f || item.color.a <= 0.0f) return;
  // Without assets a sprite cannot be resolved, so the item becomes a plain rectangle of its
  // colour.
  Use(assets ? textures_.Of(item.sprite, *assets) : textures_.White(), false);
  const Vector2 min = (item.center - item.size * 0.5f) * scale;
  Vector2 max = (item.center + item.size * 0.5f) * scale;
  // The quad and its texture coordinates shrink together, so the picture is cut and not squeezed:
  // a fill of 0.25 on 200 pixels draws 50 of them with the left quarter of the picture.
  max.x = min.x + (max.x - min.x) * item.fillAmount;
  Quad(min, max, Vector2(0.0f), Vector2(item.fillAmount, 1.0f), item.color, PixelClip(item.clip, scale));
}

void CanvasPainter::DrawText(const CanvasFrame& canvas, const CanvasDraw& item, Vector2 scale) {
  if (item.rich) {
    StripTags(canvas.TextOf(item), lineText_);
  } else {
    lineText_.assign(canvas.TextOf(item));
  }
  const Vector2 box = item.size * scale;
  const ShapedLabel& label = Shaped(lineText_, box * kTextArea, FontPixels(box.y));
  Use(atlas_.Texture(), true);
  const CanvasClip clip = PixelClip(item.clip, scale);
  const Vector2 center = item.center * scale;
  const float pixels = static_cast<float>(label.pixelSize);
  // The lines stand as one block centred in the box, each line centred on its own.
  const float top = center.y + label.lineHeight * static_cast<float>(label.lines.size() - 1) * 0.5f;
  // Added before any letter is drawn, so a text that is empty or fully clipped still has its entry
  // and the boxes stay in step with the texts.
  PixelBox& drawn = textBoxes_.emplace_back();
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    const ShapedLine& line = label.lines[i];
    // The baseline lies 0.35 of the pixel size below the line's centre, so that the letters look
    // centred about it.
    const float baseline = top - label.lineHeight * static_cast<float>(i) - pixels * 0.35f;
    const Vector2 origin(std::round(center.x - line.width * 0.5f), std::round(baseline));
    DrawLine(line, origin, label.pixelSize, clip, drawn);
  }
}

void CanvasPainter::DrawLine(const ShapedLine& line, Vector2 origin, int pixelSize, const CanvasClip& clip,
                             PixelBox& drawn) {
  for (const ShapedGlyph& g : line.glyphs) {
    const AtlasGlyph& a = atlas_.Find(shaper_, g.font, g.glyph, pixelSize);
    // Glyphs without a picture, such as spaces, need no quad; the advance is already in the shaped
    // positions.
    if (a.size.x <= 0.0f) continue;
    const Vector2 min = origin + Vector2(g.x, g.y) + a.offset;
    if (Quad(min, min + a.size, a.uvMin, a.uvMax, kTextColor, clip)) Include(drawn, min, min + a.size, clip);
  }
}

// Returns the kept label for this text, box and largest size, fitting and shaping it on the first
// request. The reference outlives later insertions, as an unordered_map does not move its
// elements.
const CanvasPainter::ShapedLabel& CanvasPainter::Shaped(const std::string& text, Vector2 box, int largestPixels) {
  // One text may stand in boxes of several sizes: each is laid out once.
  labelKey_.assign(text);
  labelKey_.push_back('\0');
  // The raw bytes of the box and size are part of the key, so boxes that differ by a fraction of a
  // pixel get separate labels.
  labelKey_.append(reinterpret_cast<const char*>(&box), sizeof box);
  labelKey_.append(reinterpret_cast<const char*>(&largestPixels), sizeof largestPixels);
  auto it = labels_.find(labelKey_);
  if (it != labels_.end()) return it->second;
  ShapedLabel& label = labels_.emplace(labelKey_, ShapedLabel{}).first->second;
  fit_.Fit(text, box, largestPixels, measure_);
  label.pixelSize = fit_.PixelSize();
  label.lineHeight = fit_.LineHeight();
  label.lines.resize(fit_.Lines().size());
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    // The fitted lines are shaped now because the next Fit overwrites them.
    const LabelFit::Line fitted = fit_.Lines()[i];
    ShapedLine& line = label.lines[i];
    line.width = shaper_.Shape(std::string_view(text).substr(fitted.first, fitted.count), label.pixelSize, line.glyphs);
  }
  return label;
}

bool CanvasPainter::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color,
                         const CanvasClip& clip) {
  const Vector2 cutMin = glm::max(min, clip.min);
  const Vector2 cutMax = glm::min(max, clip.max);
  // Also turns away quads without width or height, which keeps the division below from dividing by
  // zero.
  if (cutMin.x >= cutMax.x || cutMin.y >= cutMax.y) return false;
  // The picture is cut with the quad: its coordinates move by the same share of the quad.
  const Vector2 uvPerPixel = (uvMax - uvMin) / (max - min);
  // A quad from 0 to 100 cut at 25 starts a quarter of the way into its picture.
  uvMin += (cutMin - min) * uvPerPixel;
  uvMax -= (max - cutMax) * uvPerPixel;
  min = cutMin;
  max = cutMax;
  const Vertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
      d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  for (const Vertex& v : {a, b, c, a, c, d}) vertices_.push_back(v);
  return true;
}

void CanvasPainter::Use(GLuint texture, bool coverage) {
  if (texture == texture_ && coverage == coverage_) return;
  // Waiting vertices belong to the old texture and mode, so they are drawn before either changes.
  Flush();
  texture_ = texture;
  coverage_ = coverage;
}

void CanvasPainter::Flush() {
  // Nothing waiting means no draw call is made or counted, as when every quad of a batch was
  // clipped away.
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(program_->Uniform("uCoverage"), coverage_ ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The buffer is given new storage for each batch but keeps its name, so the vertex array's
  // pointers stay valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace platform
