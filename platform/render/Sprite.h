#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace platform {

class FieldVisitor;

// A picture asset drawn by images and materials: a JSON description of its size in pixels and,
// optionally, the project path of its PNG image: { "size": [64, 64], "image": "Assets/Sprites/Key.png" }.
// Headless only the size matters; a renderer draws a sprite without an image as plain white.
class Sprite final : public Object {
 public:
  explicit Sprite(std::string name = {}, Vector2 size = Vector2(0.0f)) : Object(std::move(name)), size_(size) {}
  Vector2 Size() const { return size_; }
  const std::string& ImagePath() const { return image_; }

  void DeclareFields(FieldVisitor& fields);

 private:
  Vector2 size_;
  std::string image_;
};

}  // namespace platform
