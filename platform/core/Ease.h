#pragma once

namespace platform {

// A named easing: maps a tween's elapsed fraction (0..1) to its progress. Progress is 0 at the
// start and 1 at the end; between them it may leave 0..1 (back-out passes the goal and returns).
class Ease {
 public:
  static Ease Linear() { return Ease(Shape::Linear, 0.0f); }
  // 1 - (1 - t)^2: fast start, gentle stop. The library's default.
  static Ease OutQuad() { return Ease(Shape::OutQuad, 0.0f); }
  // 1 + (t - 1)^2 ((s + 1)(t - 1) + s): overshoots the goal, the more the larger s, then settles.
  static Ease BackOut(float overshoot) { return Ease(Shape::BackOut, overshoot); }

  // The fraction is clamped to 0..1 first.
  float Evaluate(float fraction) const;

 private:
  enum class Shape { Linear, OutQuad, BackOut };
  Ease(Shape shape, float overshoot) : shape_(shape), overshoot_(overshoot) {}

  Shape shape_;
  float overshoot_;
};

}  // namespace platform
