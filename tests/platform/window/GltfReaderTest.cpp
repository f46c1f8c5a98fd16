/*
 * Writes small glTF models into a temporary project and checks what GltfReader makes of them. The
 * cases start from the same valid triangle and spoil one thing, so the expected message can be
 * traced to that change. Outcome turns both success and refusal into a string, which lets one
 * comparison cover the result, the file named and the reason given.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/window/GltfReader.h"
#include "support/TempFolder.h"
#include "support/TriangleModel.h"


namespace {

class GltfReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(project / "Assets/Models");
    WriteBytes(project / "Assets/Models/Tri.bin", TriangleBytes());
  }

  // The file name is fixed, so a second call in the same test replaces the first model.
  std::string Write(const nlohmann::json& model) {
    const std::filesystem::path file = project / "Assets/Models/Model.gltf";
    std::ofstream(file) << model.dump();
    return file.string();
  }

  // The reader's refusal of the model, or "read" with the vertex count.
  std::string Outcome(const nlohmann::json& model) {
    const std::string file = Write(model);
    try {
      return "read " + std::to_string(platform::GltfReader::Read(file, project.Path()).vertices.size());
    } catch (const std::runtime_error& e) {
      // Only runtime_error counts as a refusal; an exception of another family escapes and fails
      // the test.
      return e.what();
    }
  }

  TempFolder project;
};

TEST_F(GltfReaderTest, ReadsATriangleFromABufferBesideItOrInADataUri) {
  EXPECT_EQ(Outcome(Triangle("Tri.bin")), "read 3");
  // The same bytes carried inside the model, so the answer must match that of the separate file.
  EXPECT_EQ(Outcome(Triangle("data:application/octet-stream;base64," + Base64(TriangleBytes()))), "read 3");
}

struct BoundsCase {
  std::string name;
  // Edits the valid triangle in place; each test builds a fresh one, so changes never add up.
  std::function<void(nlohmann::json&)> change;
  std::string problem;
};

class GltfReaderBounds : public GltfReaderTest, public ::testing::WithParamInterface<BoundsCase> {};

// Offsets and counts near 2^64 once wrapped the sums that check them and read far outside.
TEST_P(GltfReaderBounds, AnAccessorOutsideItsDataIsRefusedNamingTheFile) {
  nlohmann::json model = Triangle("Tri.bin");
  GetParam().change(model);
  EXPECT_EQ(Outcome(model), (project / "Assets/Models/Model.gltf").string() + ": " + GetParam().problem);
}

// This is 2^64 - 16. Added to a length of 16 or more in 64 bits it wraps: with 36 bytes the sum is
// 20, which would look like a valid end.
constexpr std::uint64_t kNearTheTop = 18446744073709551600ull;
// This is 2^63. A sixth of it, rounded down, times the 12 bytes of a three-float position gives
// 2^64 - 4, so adding as little as 4 more wraps to zero. A range check has to compare by
// subtracting or dividing, not by multiplying and adding first.
constexpr std::uint64_t kHalfTheRange = 9223372036854775808ull;

// The near-the-top values probe overflow, while the "one too many" cases probe the exact limit:
// the triangle has three positions and three indices, so a count of 4 is the first to fail. An
// index count near the top has a message of its own, distinct from running past the view. With the
// position count cut to 2, only indices 0 and 1 are valid.
INSTANTIATE_TEST_SUITE_P(
    Fields, GltfReaderBounds,
    ::testing::Values(
        BoundsCase{"PositionOffsetNearTheTop",
                   [](nlohmann::json& m) { m["accessors"][0]["byteOffset"] = kNearTheTop; }, "an accessor starts past its buffer view"},
        BoundsCase{"PositionCountNearTheTop", [](nlohmann::json& m) { m["accessors"][0]["count"] = kNearTheTop; },
                   "an accessor runs past its buffer view"},
        BoundsCase{"PositionCountThatWrapsWithTheStride",
                   [](nlohmann::json& m) { m["accessors"][0]["count"] = kHalfTheRange / 6; }, "an accessor runs past its buffer view"},
        BoundsCase{"PositionCountOneTooMany", [](nlohmann::json& m) { m["accessors"][0]["count"] = 4; },
                   "an accessor runs past its buffer view"},
        BoundsCase{"ViewPastItsBuffer", [](nlohmann::json& m) { m["bufferViews"][0]["byteLength"] = 45; },
                   "a buffer view runs past its buffer"},
        BoundsCase{"ViewOffsetNearTheTop", [](nlohmann::json& m) { m["bufferViews"][0]["byteOffset"] = kNearTheTop; },
                   "a buffer view runs past its buffer"},
        BoundsCase{"IndexOffsetNearTheTop", [](nlohmann::json& m) { m["accessors"][1]["byteOffset"] = kNearTheTop; },
                   "an accessor starts past its buffer view"},
        BoundsCase{"IndexCountNearTheTop", [](nlohmann::json& m) { m["accessors"][1]["count"] = kNearTheTop; },
                   "an accessor holds too many indices"},
        BoundsCase{"IndexCountOneTooMany", [](nlohmann::json& m) { m["accessors"][1]["count"] = 4; },
                   "an accessor runs past its buffer view"},
        BoundsCase{"IndexOfAMissingVertex", [](nlohmann::json& m) { m["accessors"][0]["count"] = 2; },
                   "an index names a missing vertex"},
        BoundsCase{"NodesSharingChildrenMillionsOfTimes",
                   [](nlohmann::json& m) {
                     // 24 levels of two children each name one mesh 2^24 times.
                     m["nodes"] = nlohmann::json::array();
                     // A child's number is higher than its parent's, so there is no cycle to
                     // detect; only a limit on nodes visited stops the walk. 25 nodes in the file
                     // unfold into 16,777,216 paths to the last one.
                     for (int i = 0; i < 24; ++i) m["nodes"].push_back({{"children", {i + 1, i + 1}}});
                     m["nodes"].push_back({{"mesh", 0}});
                   },
                   "the node tree names too many nodes"}),
    [](const auto& row) { return row.param.name; });

struct UriCase {
  std::string name;
  // A function and not a string, because the folders' paths exist only once the test runs. It may
  // also prepare files, as the link case does, so it is called before the model is read.
  std::function<std::string(const TempFolder& project, const TempFolder& outside)> uri;
  std::string problem;
};

class GltfReaderUri : public GltfReaderTest, public ::testing::WithParamInterface<UriCase> {};

TEST_P(GltfReaderUri, ABufferOutsideTheProjectIsRefusedNamingTheFileAndTheUri) {
  TempFolder outside;
  // Valid triangle bytes, so only the buffer's place can be the reason for the refusal.
  WriteBytes(outside / "outside.bin", TriangleBytes());
  const std::string uri = GetParam().uri(project, outside);
  EXPECT_EQ(Outcome(Triangle(uri)),
            (project / "Assets/Models/Model.gltf").string() + ": a buffer's uri '" + uri + "' " + GetParam().problem);
}

std::string Climb(const TempFolder& project, const TempFolder& outside) {
  // A buffer's uri is resolved from the model's folder, two levels below the project. "../.."
  // returns to the project root, and the relative path goes on from there: for sibling folders a
  // and b the whole is "../../../b/outside.bin".
  return (std::filesystem::path("../..") / std::filesystem::relative(outside / "outside.bin", project.Path())).string();
}

INSTANTIATE_TEST_SUITE_P(
    Uris, GltfReaderUri,
    ::testing::Values(
        UriCase{"ClimbingOut", &Climb, "leads out of the project folder"},
        UriCase{"Absolute", [](const TempFolder&, const TempFolder& outside) { return (outside / "outside.bin").string(); },
                "is an absolute path"},
        UriCase{"ALinkLeadingOut",
                [](const TempFolder& project, const TempFolder& outside) {
                  // The uri is a bare file name with nothing suspicious in it; the escape shows
                  // only when the link is resolved.
                  std::filesystem::create_symlink(outside / "outside.bin", project / "Assets/Models/Linked.bin");
                  return std::string("Linked.bin");
                },
                "leads out of the project folder"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
