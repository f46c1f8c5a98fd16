#pragma once

#include <string>

#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace platform {

// A picture asset drawn by images. Without a renderer only its name and size (pixels) matter.
class Sprite final : public Object {
 public:
  Sprite(std::string name, Vector2 size) : Object(std::move(name)), size_(size) {}
  Vector2 Size() const { return size_; }

 private:
  Vector2 size_;
};

}  // namespace platform
