// The layer check, run on a small copy of a platform/ tree in a temporary folder with one fault
// planted in it: the real tree is never touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Creates the missing parent folders first, because an output stream makes no folders of its own.
// Text already in the file is replaced, and the unnamed stream closes at the end of the statement,
// so the script reads the finished file.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Three layers that keep the rules: each source listed, each include of its own layer or a lower
// one, each third-party header of its own libraries or core's.
class CheckLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tree / "scripts");
    // Check names no folder to the script, so running this copy from the tree's own scripts/ is
    // what ties the run to the small tree.
    std::filesystem::copy_file(std::string(GAME_SOURCE_DIR) + "/scripts/check_layers.sh", tree / "scripts/check_layers.sh");
    Write(tree / "platform/core/CMakeLists.txt", "platform_layer(core\n  Clock.cpp\n)\n");
    Write(tree / "platform/core/Clock.h", "#pragma once\n#include <glm/glm.hpp>\n");
    // The standard and system headers here must pass the check, so the tree that keeps the rules
    // also covers headers belonging to no layer.
    Write(tree / "platform/core/Clock.cpp", "#include \"platform/core/Clock.h\"\n\n#include <vector>\n#include <unistd.h>\n");
    Write(tree / "platform/physics/CMakeLists.txt", "platform_layer(physics\n  Body.cpp\n)\n");
    // One include of each allowed kind: a library of physics itself, core's glm, and a lower
    // layer's header in angle brackets.
    Write(tree / "platform/physics/Body.cpp",
          "#include <btBulletDynamicsCommon.h>\n#include <glm/gtc/quaternion.hpp>\n#include <platform/core/Clock.h>\n");
    Write(tree / "platform/window/CMakeLists.txt", "platform_layer(window\n  Screen.cpp\n)\n");
    Write(tree / "platform/window/Screen.h", "#pragma once\n#include <SDL.h>\n");
    // SetUp writes no Body.h, yet this tree has to pass: an include is judged by the layer in its
    // path, whether or not the file exists.
    Write(tree / "platform/window/Screen.cpp", "#include \"platform/window/Screen.h\"\n#include \"platform/physics/Body.h\"\n");
  }

  // Starting bash explicitly means the copied script needs no execute permission, and the single
  // quotes keep its path one shell word. RunProgram merges standard error into the lines, so
  // complaints from bash itself would show up there too.
  GameRun Check() const { return RunProgram("bash", "'" + (tree / "scripts/check_layers.sh").string() + "'"); }

  TempFolder tree;
};

TEST_F(CheckLayersTest, PassesATreeThatKeepsTheRules) {
  const GameRun run = Check();
  EXPECT_EQ(run.exitCode, 0);
  // ElementsAre wants exactly this one line, so an extra warning fails the test even when the exit
  // code is 0.
  EXPECT_THAT(run.lines, ElementsAre("layers: platform/ keeps the layer order"));
}

// One planted fault and the complaint it must cause. The name also becomes the test's suffix, so
// it has to be unique and made of letters and digits.
struct Fault {
  std::string name;
  std::string file;  // under the tree, written whole
  std::string text;
  // Without the leading "layers: ", which the test adds.
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const Fault& row, std::ostream* out) { *out << row.name; }

class CheckLayersFaultTest : public CheckLayersTest, public ::testing::WithParamInterface<Fault> {};

// SetUp has already built a tree that passes, so the one file written here, new or replaced,
// accounts for everything reported.
TEST_P(CheckLayersFaultTest, RefusesItNamingTheFileTheLineAndTheRule) {
  Write(tree / GetParam().file, GetParam().text);
  const GameRun run = Check();
  EXPECT_EQ(run.exitCode, 1);
  // Exactly two lines: the complaint, then a summary counting 1. A row that broke a second rule
  // would fail here; the summary's ending is left open.
  EXPECT_THAT(run.lines, ElementsAre("layers: " + GetParam().message, StartsWith("layers: 1 file(s) or include(s) break")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckLayersFaultTest,
    ::testing::Values(
        Fault{"UpwardAngleInclude", "platform/core/Clock.cpp", "#include <vector>\n#include <platform/window/Screen.h>\n",
              "platform/core/Clock.cpp:2: core includes <platform/window/Screen.h> of the higher layer window"},
        Fault{"UpwardQuotedInclude", "platform/physics/Body.h", "#pragma once\n  #  include \"platform/window/Screen.h\"\n",
              "platform/physics/Body.h:2: physics includes \"platform/window/Screen.h\" of the higher layer window"},
        Fault{"ThirdPartyHeaderOfAHigherLayer", "platform/core/Clock.h", "#pragma once\n#include <SDL.h>\n",
              "platform/core/Clock.h:2: core includes <SDL.h>, a third-party header of no library the core layer links "
              "(it may include glm/*)"},
        Fault{"ThirdPartyHeaderOfALowerLayerThatKeepsItToItself", "platform/window/Screen.h",
              "#pragma once\n#include <SDL.h>\n#include <btBulletDynamicsCommon.h>\n",
              "platform/window/Screen.h:3: window includes <btBulletDynamicsCommon.h>, a third-party header of no "
              "library the window layer links (it may include SDL.h epoxy/* ft2build.h hb.h hb-ft.h imgui.h "
              "backends/imgui_impl_* stb_image.h stb_image_write.h tiny_gltf.h unicode/* glm/*)"},
        Fault{"IncludeOfTheGame", "platform/physics/Body.h", "#include \"Player/Player.h\"\n",
              "platform/physics/Body.h:1: physics includes \"Player/Player.h\", which is not of the engine layer (the "
              "game, perhaps)"},
        Fault{"SourceMissingFromItsList", "platform/physics/Joint.cpp", "#include <vector>\n",
              "platform/physics/Joint.cpp is in no source list of platform/physics/CMakeLists.txt"},
        Fault{"FolderThatIsNoLayer", "platform/tools/Probe.h", "",
              "platform/tools/Probe.h is in 'tools', which is not a layer"}),
    [](const ::testing::TestParamInfo<Fault>& row) { return row.param.name; });

}  // namespace
