#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace platform {

class FieldVisitor;

// A surface look that renderers share: an asset, so a change shows on every renderer using it.
// Its file is JSON of its declared fields: { "color": [r, g, b, a] }.
class Material final : public Object {
 public:
  explicit Material(std::string name = {}, Color color = Color(1.0f)) : Object(std::move(name)), color_(color) {}

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  void DeclareFields(FieldVisitor& fields);

 private:
  Color color_;
};

}  // namespace platform
