#pragma once

#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace platform {

class FieldVisitor;

// A picture asset drawn by images. Without a renderer only its name and size (pixels) matter, so
// its file is a JSON description: { "size": [64, 64] }.
class Sprite final : public Object {
 public:
  explicit Sprite(std::string name = {}, Vector2 size = Vector2(0.0f)) : Object(std::move(name)), size_(size) {}
  Vector2 Size() const { return size_; }

  void DeclareFields(FieldVisitor& fields);

 private:
  Vector2 size_;
};

}  // namespace platform
