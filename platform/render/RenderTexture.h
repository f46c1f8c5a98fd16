#pragma once

#include <string>

#include "platform/core/Object.h"

namespace platform {

class FieldVisitor;

// A picture that a camera draws into and materials show (a screen in the level showing another
// camera's view). Its file is JSON of its declared fields: { "width": 256, "height": 256 }; a
// file with a side outside kMinSide..kMaxSide pixels is refused, naming the side and its size.
class RenderTexture final : public Object {
 public:
  static constexpr int kMinSide = 1;
  // Every driver of the window's GL version draws into this size; above it memory and time grow
  // with the square of the side.
  static constexpr int kMaxSide = 4096;

  explicit RenderTexture(std::string name = {}, int width = 256, int height = 256)
      : Object(std::move(name)), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  void DeclareFields(FieldVisitor& fields);

 private:
  int width_;
  int height_;
};

}  // namespace platform
