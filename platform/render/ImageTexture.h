#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// A colour picture that materials lay on their surfaces, read whole from a PNG file under Assets/
// when it loads, so a file that cannot be decoded is refused with the material that names it
// rather than found out while drawing. Rows run from the bottom, as GL takes them; the pixels are
// shared, so a frame that names the texture keeps them after the asset is gone.
class ImageTexture final : public Object {
 public:
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // 4 bytes a pixel, bottom row first
  };

  // Wider or taller images are refused: a surface image has no use for more, and a forged
  // header must not make the decoder ask for gigabytes.
  static constexpr int kMaxSide = 4096;

  ImageTexture(std::string name, Pixels pixels);

  // Null, after one log line saying why, for a file that is not a readable PNG of a sane size.
  static std::unique_ptr<ImageTexture> Load(const std::filesystem::path& file);

  int Width() const { return pixels_->width; }
  int Height() const { return pixels_->height; }
  const std::shared_ptr<const Pixels>& SharedPixels() const { return pixels_; }

 private:
  std::shared_ptr<const Pixels> pixels_;
};

}  // namespace platform
