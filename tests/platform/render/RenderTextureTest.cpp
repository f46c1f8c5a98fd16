/*
 * Writes a render texture file for each case, loads it through the asset store and compares the
 * outcome with the case: loaded, or refused with an exact message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/RenderTexture.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/LoadError.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

struct SizeCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
  std::string name;
  std::string text;
  std::string refusal;  // empty: loaded
};

class RenderTextureSize : public EngineTest, public ::testing::WithParamInterface<SizeCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.System<platform::AssetStore>().SetRoot(project.Path());
    // The stream that writes the file does not create missing folders.
    std::filesystem::create_directories(project / "Assets/Textures");
  }
  TempFolder project;
};

TEST_P(RenderTextureSize, IsTakenWithinOneTo4096PixelsASideAndRefusedNamingTheFileTheSideAndTheSize) {
  const std::string path = "Assets/Textures/View.rendertexture";
  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before the load.
  std::ofstream(project / path) << GetParam().text;
  try {
    const auto& texture = engine.System<platform::AssetStore>().Load<platform::RenderTexture>(path);
    // Getting here with a refusal expected fails the comparison, so a wrongly accepted size does
    // not pass unnoticed.
    EXPECT_EQ(GetParam().refusal, "") << "loaded at " << texture.Width() << " x " << texture.Height();
  } catch (const platform::LoadError& e) {
    EXPECT_EQ(e.what(), GetParam().refusal);
  }
  // A refused texture must not stay behind in the store.
  if (!GetParam().refusal.empty()) {
    EXPECT_EQ(engine.System<platform::AssetStore>().Count(), 0u);
  }
}

// The limits are tried from both sides: 1 loads and 0 does not, 4096 loads and 4097 does not. One
// bad side is enough, and the message names that side. The last case leaves out the height and
// must still load.
INSTANTIATE_TEST_SUITE_P(
    Sides, RenderTextureSize,
    ::testing::Values(
        SizeCase{"OnePixel", R"({ "width": 1, "height": 1 })", ""},
        SizeCase{"LargestSquare", R"({ "width": 4096, "height": 4096 })", ""},
        SizeCase{"Zero", R"({ "width": 0, "height": 64 })",
                 "Assets/Textures/View.rendertexture: field 'width': 0 pixels is outside 1..4096"},
        SizeCase{"Negative", R"({ "width": 64, "height": -8 })",
                 "Assets/Textures/View.rendertexture: field 'height': -8 pixels is outside 1..4096"},
        SizeCase{"OnePastTheLargest", R"({ "width": 4097, "height": 64 })",
                 "Assets/Textures/View.rendertexture: field 'width': 4097 pixels is outside 1..4096"},
        SizeCase{"LargestInt", R"({ "width": 64, "height": 2147483647 })",
                 "Assets/Textures/View.rendertexture: field 'height': 2147483647 pixels is outside 1..4096"},
        SizeCase{"DefaultHeightWithAGoodWidth", R"({ "width": 512 })", ""}),
    [](const auto& row) { return row.param.name; });

}  // namespace
