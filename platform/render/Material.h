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
// An alpha below 1 draws the surface see-through.
class Material final : public Object {
 public:
  explicit Material(std::string name = {}, Color color = Color(1.0f)) : Object(std::move(name)), color_(color) {}

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  Sprite* Texture() const { return texture_.Get(); }
  void SetTexture(Sprite* sprite) { texture_ = Ref<Sprite>(sprite); }
  RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
  void SetRenderTexture(RenderTexture* texture) { renderTexture_ = Ref<RenderTexture>(texture); }

  void DeclareFields(FieldVisitor& fields);

 private:
  Color color_;
  Ref<Sprite> texture_;
  Ref<RenderTexture> renderTexture_;
};

}  // namespace platform
