#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/ImageTexture.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class AssetStore;
class FieldVisitor;

// A surface look that renderers share: an asset, so a change shows on every renderer using it.
// Its file is JSON of its declared fields: { "color": [r, g, b, a], "texture": "Assets/Textures/Wood.png" }
// or, for a screen that shows a camera's view, "renderTexture": "Assets/Textures/Scanner.rendertexture"
// (which wins over the texture). The colour tints the texture; without one it is the surface colour.
// The texture repeats over the surface: once a unit of the object's size on a box's or a plane's
// faces, once over other meshes' own texture coordinates. An alpha below 1 draws the surface
// see-through. "emissive": true draws it at its colour whatever the lighting (a flame, a lamp); a
// screen always shows its camera's picture so. "shader" names the renderer's program: empty for
// the standard lit surface (one pass, 0, named "Forward"; as a full-screen copy it tints the
// picture by the colour), or "RedTint", a full-screen shader whose pass 0 tints the picture by the
// colour and whose pass 1 copies it unchanged; a file naming another is refused.
class Material final : public Object {
 public:
  explicit Material(std::string name = {}, Color color = Color(1.0f)) : Object(std::move(name)), color_(color) {}

  // Reads a material file, refusing a shader the renderer does not have.
  static void Fill(Material& material, const std::string& path, AssetStore& store);

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool IsEmissive() const { return emissive_; }
  void SetEmissive(bool emissive) { emissive_ = emissive; }
  ImageTexture* Texture() const { return texture_.Get(); }
  void SetTexture(ImageTexture* texture) { texture_ = Ref<ImageTexture>(texture); }
  RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
  void SetRenderTexture(RenderTexture* texture) { renderTexture_ = Ref<RenderTexture>(texture); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  void DeclareFields(FieldVisitor& fields);

 private:
  Color color_;
  bool emissive_ = false;
  Ref<ImageTexture> texture_;
  Ref<RenderTexture> renderTexture_;
  std::string shader_;
};

}  // namespace platform
