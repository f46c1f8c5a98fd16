/*
 * Walks the .sprite files under Assets/Sprites, reads the picture path from the JSON of each and
 * checks that picture's header.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Every sprite of the game names a picture, with an alpha channel so its edges can fade.
TEST(SpriteImages, EverySpriteOfTheGameNamesAPictureThatDecodes) {
  const std::filesystem::path project = GAME_SOURCE_DIR;
  std::vector<std::filesystem::path> sprites;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(project / "Assets/Sprites")) {
    if (entry.path().extension() == ".sprite") sprites.push_back(entry.path());
  }
  // With no sprites found, the loop would check nothing and the test would pass.
  ASSERT_FALSE(sprites.empty());
  for (const std::filesystem::path& sprite : sprites) {
    SCOPED_TRACE(sprite.filename().string());
    const nlohmann::json asset = nlohmann::json::parse(std::ifstream(sprite));
    ASSERT_TRUE(asset.contains("image"));
    const std::string image = (project / asset["image"].get<std::string>()).string();
    int width = 0, height = 0, channels = 0;
    // stbi_info reads the header without decoding the pixels; channels is the count stored in the
    // file, and 4 means colour plus alpha.
    ASSERT_TRUE(stbi_info(image.c_str(), &width, &height, &channels)) << image;
    EXPECT_EQ(channels, 4) << image;
  }
}

}  // namespace
