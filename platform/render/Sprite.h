#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/ImageTexture.h"

namespace platform {

class FieldVisitor;

// A picture asset drawn by images and materials: a JSON description of its size in pixels and,
// optionally, its PNG image, an image texture read when the sprite loads, so a picture that cannot
// be read is refused with the sprite: { "size": [64, 64], "image": "Assets/Sprites/Key.png" }.
// A renderer draws a sprite without an image as plain white.
class Sprite final : public Object {
 public:
  explicit Sprite(std::string name = {}, Vector2 size = Vector2(0.0f)) : Object(std::move(name)), size_(size) {}
  Vector2 Size() const { return size_; }
  ImageTexture* Image() const { return image_.Get(); }

  void DeclareFields(FieldVisitor& fields);

 private:
  Vector2 size_;
  Ref<ImageTexture> image_;
};

}  // namespace platform
