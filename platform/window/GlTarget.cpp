/*
 * Keeps a framebuffer with a colour and a depth-stencil texture attached, and rebuilds all three
 * when the size changes. Bind first brings both sides into the range the driver takes, then
 * compares them with the stored size, so repeated calls of one size only bind and set the
 * viewport. The GL context that made the objects must be current for these calls and at
 * destruction.
 */
#include "platform/window/GlTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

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
  // Zeroed names make a second Release harmless and tell Bind that there is no framebuffer.
  framebuffer_ = color_ = depth_ = 0;
}

int GlTarget::FittedSide(int pixels, int width, int height) {
  if (maxSide_ == 0) {
    GLint texture = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smallest limit wins: textures up to 16384 and viewports of 32768 x 32768 give 16384. At
    // least 1, so that the clamp's bounds stay in order.
    maxSide_ = std::max(1, std::min({texture, viewport[0], viewport[1]}));
  }
  if ((pixels < 1 || pixels > maxSide_) && !misfitLogged_) {
    misfitLogged_ = true;
    Log::Error("An off-screen target of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is outside this driver's 1.." + std::to_string(maxSide_) + "; it is drawn at the nearest size.");
  }
  return std::clamp(pixels, 1, maxSide_);
}

void GlTarget::Bind(int requestedWidth, int requestedHeight) {
  const int width = FittedSide(requestedWidth, requestedWidth, requestedHeight);
  const int height = FittedSide(requestedHeight, requestedWidth, requestedHeight);
  if (width != width_ || height != height_ || !framebuffer_) {
    Release();
    width_ = width;
    height_ = height;
    color_ = MakeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    depth_ = MakeTexture(GL_DEPTH24_STENCIL8, width, height, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
    // The depth texture is still bound from MakeTexture, so this replaces its linear filters;
    // neighbouring depths are not to be blended.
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
