/*
 * Builds a minimal glTF model: the triangle's bytes, to be embedded as Base64 text or written to a
 * file, and the JSON that describes them. Sizes and offsets in TriangleBytes and Triangle must
 * change together.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One triangle: three float positions, then three 16-bit indices, in a buffer of 44 bytes.
inline std::vector<unsigned char> TriangleBytes() {
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::uint16_t indices[3] = {0, 1, 2};
  // Positions take 36 bytes and indices 6; the last two stay zero and pad the length to a multiple
  // of four.
  std::vector<unsigned char> bytes(44, 0);
  std::memcpy(bytes.data(), positions, sizeof positions);
  std::memcpy(bytes.data() + 36, indices, sizeof indices);
  return bytes;
}

// For a data: uri.
inline std::string Base64(const std::vector<unsigned char>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? bytes[i + k] : 0u);
    // A group of n bytes gives n + 1 digits, then padding: the single byte 0x4D makes group
    // 0x4D0000, digits 19 and 16, so "TQ==".
    for (std::size_t d = 0; d < 4; ++d) out += d <= n ? digits[(group >> (18 - 6 * d)) & 63] : '=';
  }
  return out;
}

// A glTF file of that triangle, its buffer at `uri`.
inline nlohmann::json Triangle(const std::string& uri) {
  // A braced list becomes an object only if every element is a pair starting with a string, hence
  // the extra braces around one-element arrays.
  return {
      {"asset", {{"version", "2.0"}}},
      {"buffers", {{{"byteLength", 44}, {"uri", uri}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                       {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
      {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                     {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
      {"nodes", {{{"mesh", 0}}}},
      {"scenes", {{{"nodes", {0}}}}},
  };
}

// Replaces an existing file; the parent folder must already exist.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}
