#pragma once

namespace platform {

enum class TextureFormat {
  Rgba8 = 0,  // the platform's default colour format
  Rgba16Float = 1,
};

// What a texture to draw into is made of. Two descriptors match when every property does.
struct TextureDescriptor {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::Rgba8;
  int depthBits = 0;
  int samples = 1;
  bool mipMaps = false;
  bool operator==(const TextureDescriptor&) const = default;
};

}  // namespace platform
