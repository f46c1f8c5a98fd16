/*
 * Keeps one framebuffer with a colour texture and a packed depth-stencil texture, all made at the
 * same size. Bind does the work: it rebuilds all three when the size changes or nothing exists
 * yet, and then makes the framebuffer current. The GL names belong to the object, so a GL context
 * must be current when it is bound and when it is destroyed.
 */
#include "platform/window/GlTarget.h"

#include <stdexcept>

namespace platform {
namespace {

// Passing no pixels reserves storage with undefined contents. The texture is left bound on return,
// which Bind relies on.
GLuint MakeTexture(GLint format, int width, int height, GLenum dataFormat, GLenum type) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, dataFormat, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

GlTarget::~GlTarget() { Release(); }

void GlTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteTextures(1, &depth_);
  // Zeroed names make a second call harmless and tell Bind to build again.
  framebuffer_ = color_ = depth_ = 0;
}

void GlTarget::Bind(int width, int height) {
  if (width != width_ || height != height_ || !framebuffer_) {
    Release();
    width_ = width;
    height_ = height;
    color_ = MakeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    depth_ = MakeTexture(GL_DEPTH24_STENCIL8, width, height, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
    // The depth texture is still bound here, so these two calls replace its linear filters and
    // leave the colour texture's alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error("an off-screen target cannot be drawn into");
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

}  // namespace platform
