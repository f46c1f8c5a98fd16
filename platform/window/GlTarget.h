#pragma once

#include <epoxy/gl.h>

namespace platform {

// An off-screen picture to draw into: a colour texture and a depth-and-stencil texture of one size.
class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  // Makes the textures this size if they are not already; binds the target for drawing. A side
  // outside 1 and the driver's largest is drawn at the nearest of them, said once in an error line.
  void Bind(int width, int height);
  GLuint Color() const { return color_; }
  GLuint Depth() const { return depth_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  int FittedSide(int pixels, int width, int height);

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int maxSide_ = 0;  // the driver's, asked once
  bool misfitLogged_ = false;
};

}  // namespace platform
