/*
 * Turns image files into mipmapped RGBA textures and keeps the off-screen targets of render
 * textures. Sprite images are decoded with stb_image when first asked for and cached by sprite
 * pointer. A single white pixel made in the constructor stands in wherever a sprite or render
 * texture has no picture, so those lookups give a usable texture name.
 */
#include "platform/window/GlTextures.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ProjectFolder.h"

namespace platform {
namespace {

GLuint Upload(const unsigned char* rgba, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps, and without them the texture would be incomplete and
  // could not be sampled properly.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

}  // namespace

GlTextures::GlTextures() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(white, 1, 1);
}

GlTextures::~GlTextures() {
  glDeleteTextures(1, &white_);
  for (auto& [sprite, texture] : sprites_) {
    // Sprites without a readable image share white_, which is already deleted above.
    if (texture != white_) glDeleteTextures(1, &texture);
  }
}

GLuint GlTextures::Of(const Sprite* sprite) {
  if (!sprite || sprite->ImagePath().empty()) return white_;
  auto it = sprites_.find(sprite);
  if (it != sprites_.end()) return it->second;
  const std::string file = (ProjectFolder::Root() / sprite->ImagePath()).string();
  int width = 0, height = 0, channels = 0;
  // The flip flag is global to stb_image, so it is set before each load instead of being assumed.
  stbi_set_flip_vertically_on_load(1);  // GL's rows run from the bottom
  // The final 4 asks for RGBA whatever the file holds, matching the format Upload passes to GL.
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  GLuint texture = white_;
  if (pixels) {
    texture = Upload(pixels, width, height);
    stbi_image_free(pixels);
  } else {
    Log::Error("Sprite '" + sprite->Name() + "' has no readable image at " + sprite->ImagePath() + ".");
  }
  // A failure is cached as white too, so the file is not tried again and the error is not
  // repeated.
  sprites_.emplace(sprite, texture);
  return texture;
}

GLuint GlTextures::FromFileBytes(const std::string& bytes) {
  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  // Unlike Of, a failure here gives 0 and not the shared white, which the caller must not delete.
  if (!pixels) return 0;
  const GLuint texture = Upload(pixels, width, height);
  stbi_image_free(pixels);
  return texture;
}

// A new target has no GL storage until the caller binds it with a size. The reference stays good
// as the map grows, because the map holds pointers.
GlTarget& GlTextures::TargetOf(const RenderTexture& texture) {
  auto& target = targets_[&texture];
  if (!target) target = std::make_unique<GlTarget>();
  return *target;
}

GLuint GlTextures::ColorOf(const RenderTexture& texture) {
  auto it = targets_.find(&texture);
  // Using find avoids adding an entry just by asking. A target that exists but was never bound
  // still has colour 0 and gives white as well.
  return it != targets_.end() && it->second->Color() ? it->second->Color() : white_;
}

}  // namespace platform
