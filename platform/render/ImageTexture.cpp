/*
 * Loads PNG files into pixel blocks of four bytes a pixel that can be shared. Loading goes from
 * cheap checks to costly ones: file size, signature, header dimensions, then the full decode. A
 * missing asset throws a LoadError from the registered loader, while the failures that Load itself
 * detects are logged and give null.
 */
#include "platform/render/ImageTexture.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Room for an image of kMaxSide pixels a side stored without compression, yet a bound on what is
// read at all.
constexpr std::uintmax_t kMaxFileBytes = 128u << 20;

// Why these bytes make no texture, or nothing.
std::string RefusalOf(const std::string& bytes) {
  if (!bytes.starts_with(kPngSignature)) return "it is not a PNG image";
  int width = 0, height = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // Reads the dimensions without decoding the pixels, so an oversized image is turned down before
  // memory for its picture is asked for.
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) {
    return std::string("its header cannot be read: ") + stbi_failure_reason();
  }
  if (width > ImageTexture::kMaxSide || height > ImageTexture::kMaxSide) {
    return std::to_string(width) + " by " + std::to_string(height) + " pixels is above the " +
           std::to_string(ImageTexture::kMaxSide) + " a side that a texture may have";
  }
  return {};
}

}  // namespace

// PNG files, refused by name when missing.
static const RegisterAssetKind<ImageTexture> kind([](const std::string& path, AssetStore& store) {
  if (!std::filesystem::is_regular_file(store.FileOf(path))) {
    throw LoadError(DataLocation{path, {}, {}, {}, {}}, "no such file");
  }
  return ImageTexture::Load(store.FileOf(path));
});

ImageTexture::ImageTexture(std::string name, Pixels pixels)
    : Object(std::move(name)), pixels_(std::make_shared<const Pixels>(std::move(pixels))) {}

std::unique_ptr<ImageTexture> ImageTexture::Load(const std::filesystem::path& file) {
  std::error_code error;
  // On failure file_size returns the largest value of its type, so a missing file already fails
  // the comparison; the error code covers the same case.
  if (std::filesystem::file_size(file, error) > kMaxFileBytes || error) {
    Log::Error("Texture " + file.string() + " cannot be read: it is missing or larger than 128 MB");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (const std::string refusal = RefusalOf(bytes); !refusal.empty()) {
    Log::Error("Texture " + file.string() + " cannot be read: " + refusal);
    return nullptr;
  }
  Pixels pixels;
  int channels = 0;
  // This is a setting of stb_image itself, not of one call: it stays on for later loads and gives
  // the bottom row first.
  stbi_set_flip_vertically_on_load(1);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  stbi_uc* decoded =
      stbi_load_from_memory(data, static_cast<int>(bytes.size()), &pixels.width, &pixels.height, &channels, 4);
  if (!decoded) {
    Log::Error("Texture " + file.string() + " cannot be read: " + stbi_failure_reason());
    return nullptr;
  }
  // Widened before multiplying, so the product is not computed in int; 256 by 128 pixels take
  // 131072 bytes. The copy must come before the decoder's buffer is freed.
  pixels.rgba.assign(decoded, decoded + static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  stbi_image_free(decoded);
  return std::make_unique<ImageTexture>(file.stem().string(), std::move(pixels));
}

}  // namespace platform
