#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/ImageTexture.h"

namespace platform {

class Material;
class Sprite;

// What a gathered frame names by id instead of by pointer: mesh and pass names as small ids, and
// the sprites, image textures and materials it shows, by their object ids, with what a backend
// needs to upload or report them. An entry is made at its first sight and kept, so a backend
// resolves each id once and a steady frame adds nothing. Each table has its own serial, so that a backend serving
// another table knows its name ids mean other names.
class RenderAssets {
 public:
  struct SpriteImage {
    std::string name;
    ObjectId image;  // its image texture; unset when the sprite has none
  };
  struct TextureImage {
    std::string name;
    std::shared_ptr<const ImageTexture::Pixels> pixels;
  };

  RenderAssets();

  std::uint64_t Serial() const { return serial_; }

  std::uint32_t NameId(const std::string& name);
  std::optional<std::uint32_t> FindNameId(const std::string& name) const;
  const std::string& Name(std::uint32_t id) const { return names_.at(id); }

  void Add(const Sprite& sprite);
  void Add(const Material& material);
  void Add(const ImageTexture& texture);
  // Null for a sprite never added.
  const SpriteImage* Image(ObjectId sprite) const;
  // Null for a texture never added.
  const TextureImage* Texture(ObjectId texture) const;
  // Empty for a material never added.
  const std::string& MaterialName(ObjectId material) const;

  static std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

 private:
  std::uint64_t serial_;
  std::unordered_map<std::string, std::uint32_t> nameIds_;
  std::vector<std::string> names_;
  std::unordered_map<std::uint64_t, SpriteImage> sprites_;
  std::unordered_map<std::uint64_t, std::string> materials_;
  std::unordered_map<std::uint64_t, TextureImage> textures_;
};

}  // namespace platform
