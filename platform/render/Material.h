#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"

namespace platform {

class FieldVisitor;

// A surface look that renderers share: an asset, so a change shows on every renderer using it.
// Its file is JSON of its declared fields: { "color": [r, g, b, a], "texture": "Assets/Sprites/Wood.sprite" }
// or, for a screen that shows a camera's view, "renderTexture": "Assets/Textures/Scanner.rendertexture"
// (which wins over the sprite). The colour tints the texture; without one it is the surface colour.
// An alpha below 1 draws the surface see-through. "shader" names the renderer's program: empty for
// the standard lit surface (one pass, 0, named "Forward"; as a full-screen copy it tints the
// picture by the colour), or "RedTint", a full-screen shader whose pass 0 tints the picture by the
// colour and whose pass 1 copies it unchanged.
class Material final : public Object {
 public:
  explicit Material(std::string name = {}, Color color = Color(1.0f)) : Object(std::move(name)), color_(color) {}

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  Sprite* Texture() const { return texture_.Get(); }
  void SetTexture(Sprite* sprite) { texture_ = Ref<Sprite>(sprite); }
  RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
  void SetRenderTexture(RenderTexture* texture) { renderTexture_ = Ref<RenderTexture>(texture); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  void DeclareFields(FieldVisitor& fields);

 private:
  Color color_;
  Ref<Sprite> texture_;
  Ref<RenderTexture> renderTexture_;
  std::string shader_;
};

}  // namespace platform
