/*
 * Turns decoded pixels into GL textures and hands them out by object id, with a one-pixel white
 * texture wherever there is no image. Of follows a sprite to its image and passes on to TextureOf,
 * which uploads at the first request and answers later ones from its map. Render textures go
 * another way: TargetOf creates the GlTarget, while ColorOf only looks for one.
 */
#include "platform/window/GlTextures.h"

#include <stb_image.h>

#include "platform/render/RenderAssets.h"

namespace platform {
namespace {

GLuint Upload(const unsigned char* rgba, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps; without the full chain the texture would be
  // incomplete and could not be sampled.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

}  // namespace

GlTextures::GlTextures() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(white, 1, 1);
}

GlTextures::~GlTextures() {
  glDeleteTextures(1, &white_);
  for (auto& [image, texture] : textures_) glDeleteTextures(1, &texture);
}

GLuint GlTextures::Of(ObjectId sprite, const RenderAssets& assets) {
  if (sprite.index == 0) return white_;
  const RenderAssets::SpriteImage* image = assets.Image(sprite);
  return image ? TextureOf(image->image, assets) : white_;
}

GLuint GlTextures::TextureOf(ObjectId texture, const RenderAssets& assets) {
  if (texture.index == 0) return white_;
  auto it = textures_.find(RenderAssets::Key(texture));
  if (it != textures_.end()) return it->second;
  const RenderAssets::TextureImage* image = assets.Texture(texture);
  // The white fallback is not stored, so a later call looks for the image again.
  if (!image) return white_;
  const ImageTexture::Pixels& pixels = *image->pixels;
  const GLuint uploaded = Upload(pixels.rgba.data(), pixels.width, pixels.height);
  textures_.emplace(RenderAssets::Key(texture), uploaded);
  return uploaded;
}

GLuint GlTextures::FromFileBytes(const std::string& bytes) {
  int width = 0, height = 0, channels = 0;
  // Image files start at the top row, GL textures at the bottom one.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return 0;
  const GLuint texture = Upload(pixels, width, height);
  stbi_image_free(pixels);
  return texture;
}

GlTarget& GlTextures::TargetOf(ObjectId renderTexture) {
  auto& target = targets_[RenderAssets::Key(renderTexture)];
  // Held by pointer, so the returned reference survives a rehash of the map.
  if (!target) target = std::make_unique<GlTarget>();
  return *target;
}

GLuint GlTextures::ColorOf(ObjectId renderTexture) {
  auto it = targets_.find(RenderAssets::Key(renderTexture));
  // A target that was never bound has colour 0, which also gives white.
  return it != targets_.end() && it->second->Color() ? it->second->Color() : white_;
}

}  // namespace platform
