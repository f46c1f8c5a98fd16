#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace platform {

// Draws a sprite tinted by a colour, of which the fill amount (0..1) shows a part (a meter).
class UiImage final : public Behaviour {
 public:
  // Null when none is set or it was destroyed.
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = Ref<Sprite>(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float FillAmount() const { return fillAmount_; }
  // Kept within 0..1: a value above 1 shows the image full.
  void SetFillAmount(float amount);

  void DeclareFields(FieldVisitor& fields) override;

 private:
  Ref<Sprite> sprite_;
  Color color_{1.0f};
  float fillAmount_ = 1.0f;
};

}  // namespace platform
