#pragma once

#include <string>

namespace platform {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class WrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

// How a texture is read when it is drawn from, and the name it goes by in graphics debuggers.
struct TextureSampling {
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Repeat;
  bool shadowMap = false;
  int anisoLevel = 1;
  float mipMapBias = 0.0f;
  std::string name;
  bool operator==(const TextureSampling&) const = default;
};

}  // namespace platform
