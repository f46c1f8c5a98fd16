/*
 * Collects what is needed to name and show assets by id: sprite names and images, material names
 * and texture pixels. Each Add keeps the first entry for a key, so adding again is harmless but
 * does not pick up a later rename. Names given to NameId are numbered separately, and each
 * instance takes its own serial.
 */
#include "platform/render/RenderAssets.h"

#include <atomic>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace platform {
namespace {

// Atomic, so instances made on different threads still get different serials.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

RenderAssets::RenderAssets() : serial_(nextSerial++) {}

std::uint32_t RenderAssets::NameId(const std::string& name) {
  auto it = nameIds_.find(name);
  if (it != nameIds_.end()) return it->second;
  // The id is the name's index in names_, so it is taken before the push: the first name gets 0,
  // the next 1.
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.push_back(name);
  nameIds_.emplace(name, id);
  return id;
}

std::optional<std::uint32_t> RenderAssets::FindNameId(const std::string& name) const {
  auto it = nameIds_.find(name);
  return it != nameIds_.end() ? std::optional(it->second) : std::nullopt;
}

void RenderAssets::Add(const Sprite& sprite) {
  const std::uint64_t key = Key(sprite.Id());
  if (sprites_.contains(key)) return;
  const ImageTexture* image = sprite.Image();
  // Brings the image along, so the id stored with the sprite can be looked up through Texture.
  if (image) Add(*image);
  sprites_.emplace(key, SpriteImage{sprite.Name(), image ? image->Id() : ObjectId{}});
}

void RenderAssets::Add(const Material& material) {
  const std::uint64_t key = Key(material.Id());
  if (!materials_.contains(key)) materials_.emplace(key, material.Name());
}

void RenderAssets::Add(const ImageTexture& texture) {
  const std::uint64_t key = Key(texture.Id());
  if (!textures_.contains(key)) textures_.emplace(key, TextureImage{texture.Name(), texture.SharedPixels()});
}

const RenderAssets::SpriteImage* RenderAssets::Image(ObjectId sprite) const {
  auto it = sprites_.find(Key(sprite));
  return it != sprites_.end() ? &it->second : nullptr;
}

const std::string& RenderAssets::MaterialName(ObjectId material) const {
  // Lives for the whole program, so an unknown material can still be answered with a reference.
  static const std::string kNone;
  auto it = materials_.find(Key(material));
  return it != materials_.end() ? it->second : kNone;
}

const RenderAssets::TextureImage* RenderAssets::Texture(ObjectId texture) const {
  auto it = textures_.find(Key(texture));
  return it != textures_.end() ? &it->second : nullptr;
}

}  // namespace platform
