/*
 * Checks how behaviour tree files and the scenes that use them are loaded, above all the wording
 * of refusals. Trees and scenes are written as JSON text in the tests; tree files are stored under
 * Assets first, because reading a scene also loads the tree it names. Bad input is expected to end
 * in an error that leads the reader from the file to the object or task and on to the field. One
 * test takes the good path, from reading a scene through Build to the variables of the finished
 * tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/behaviour/BehaviourTree.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "support/TreeFixture.h"

using ::testing::HasSubstr;

namespace {

struct RefusalCase {
  // Becomes the suffix of the generated test's name, so it must be unique within the suite and
  // hold only letters, digits and underscores.
  const char* name;
  const char* text;
  const char* message;  // after "Assets/BadN.tree: "
};

class TreeFileRefusal : public TreeTest, public ::testing::WithParamInterface<RefusalCase> {};

// Compares the whole message, so a change of wording in the loader has to be repeated in the table
// below.
TEST_P(TreeFileRefusal, NamesTheFileTheTaskAndTheField) {
  const std::string refusal = RefusalOf(GetParam().text);
  EXPECT_EQ(refusal, std::string("Assets/Bad0.tree: ") + GetParam().message);
}

// A task is shown as 'Name (Kind)' when the file names it, as in 'Pause (Wait)', and by its kind
// alone otherwise. The field is given as a dotted path within the task, and the part after "at" is
// the path from the top of the file: 'waitTime.value' goes with /root/fields/waitTime/value.
// Children count from 0. Problems in the variables list have no task to name and start with the
// field; a file without a root has neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeFileRefusal,
    ::testing::Values(
        RefusalCase{"UnknownTaskKind", R"({"root": {"task": "Sequence", "children": [{"task": "Dance"}]}})",
                    "task 'Dance': no task kind of this name is registered (at /root/children/0/task)"},
        RefusalCase{"ChildWhereNoneMayBe",
                    R"({"root": {"task": "Wait", "name": "Pause", "children": [{"task": "Wait"}]}})",
                    "task 'Pause (Wait)', field 'children': a Wait task takes no children (at /root/children)"},
        RefusalCase{"DecoratorWithTwoChildren",
                    R"({"root": {"task": "Inverter", "children": [{"task": "Wait"}, {"task": "Wait"}]}})",
                    "task 'Inverter', field 'children': a decorator takes exactly one child, not 2 (at /root/children)"},
        RefusalCase{"CompositeWithoutChildren", R"({"root": {"task": "Selector"}})",
                    "task 'Selector', field 'children': a composite task needs at least one child (at /root/children)"},
        RefusalCase{"MissingVariable",
                    R"({"root": {"task": "Seek", "name": "Chase", "fields": {"target": {"variable": "Player"}}}})",
                    "task 'Chase (Seek)', field 'target.variable': no variable 'Player' in this tree "
                    "(at /root/fields/target.variable)"},
        RefusalCase{"VariableOfTheWrongKind",
                    R"({"variables": [{"name": "Player", "kind": "float"}],
                        "root": {"task": "Seek", "fields": {"target": {"variable": "Player"}}}})",
                    "task 'Seek', field 'target.variable': variable 'Player' is a float, not a transform "
                    "(at /root/fields/target.variable)"},
        RefusalCase{"FieldValueOfTheWrongKind", R"({"root": {"task": "Wait", "fields": {"waitTime": {"value": "long"}}}})",
                    "task 'Wait', field 'waitTime.value': expected a number, found a string "
                    "(at /root/fields/waitTime/value)"},
        RefusalCase{"UnknownField", R"({"root": {"task": "Wait", "fields": {"duration": 2}}})",
                    "task 'Wait', field 'duration': no field of this name is declared (at /root/fields/duration)"},
        RefusalCase{"AbortOnAnAction", R"({"root": {"task": "Wait", "abort": "self"}})",
                    "task 'Wait', field 'abort': only a composite task takes a conditional abort (at /root/abort)"},
        RefusalCase{"AbortOnAParallel",
                    R"({"root": {"task": "Parallel", "abort": "both", "children": [{"task": "Wait"}]}})",
                    "task 'Parallel', field 'abort': a Parallel task takes no conditional abort (at /root/abort)"},
        RefusalCase{"UnknownAbort",
                    R"({"root": {"task": "Sequence", "abort": "sometimes", "children": [{"task": "Wait"}]}})",
                    "task 'Sequence', field 'abort': expected \"none\", \"self\", \"lowerPriority\" or \"both\", "
                    "found a string (at /root/abort)"},
        RefusalCase{"VariableValueUnderAnotherKind",
                    R"({"variables": [{"name": "Speed", "kind": "float", "int": 3}], "root": {"task": "Wait"}})",
                    "field 'variables[0].int': a float variable takes its value under \"float\" (at /variables/0/int)"},
        RefusalCase{"VariableOfAnUnknownKind",
                    R"({"variables": [{"name": "Speed", "kind": "number"}], "root": {"task": "Wait"}})",
                    "field 'variables[0].kind': expected \"transform\", \"object\", \"float\", \"int\", \"bool\", "
                    "\"vector\" or \"string\", found a string (at /variables/0/kind)"},
        RefusalCase{"SetVariableOfAnotherKind",
                    R"({"variables": [{"name": "Alert", "kind": "bool"}],
                        "root": {"task": "SetSharedVariable", "fields": {"variable": "Alert",
                                 "value": {"kind": "int", "int": 1}}}})",
                    "task 'SetSharedVariable', field 'value.kind': variable 'Alert' is a bool, so the value's kind "
                    "must be too (at /root/fields/value.kind)"},
        RefusalCase{"NoRoot", R"({"variables": []})", "no \"root\" task"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Player has no value of its own and Speed starts at 2, so a scene can fill in the first and
// override the second. The refusal cases further down rely on Speed being a float and on there
// being no other variables.
constexpr const char* kChaseTree = R"({
  "variables": [{"name": "Player", "kind": "transform"}, {"name": "Speed", "kind": "float", "float": 2}],
  "root": {"task": "Wait", "fields": {"waitTime": {"variable": "Speed"}}}})";

TEST_F(TreeTest, ASceneSetsTheTreesVariablesByName) {
  Write("Chase.tree", kChaseTree);
  // The number under "transform" is the id of an object in the same scene, here Player. The Speed
  // entry leaves out its kind, which is allowed because the tree file already declares it.
  auto content = platform::SceneReader::Read(std::string(R"({"objects": [
      {"id": 1, "name": "Player"},
      {"name": "Monster", "components": [{"type": "BehaviourTree", "fields": {"_tree": "Assets/Chase.tree",
        "_variables": [{"name": "Player", "kind": "transform", "transform": 1},
                       {"name": "Speed", "float": 4}]}}]}]})"),
                                             "Assets/_Scenes/Chase.scene", Store());
  // Reading only yields content; the objects and the tree component exist in the engine once it
  // has been built.
  Build([&](platform::Engine& e) { content->Build(e); });
  platform::SceneObject* monster = nullptr;
  for (platform::SceneObject* root : engine.Roots()) {
    if (root->Name() == "Monster") monster = root;
  }
  // An ASSERT rather than an EXPECT, as the next line dereferences the pointer.
  ASSERT_NE(monster, nullptr);
  platform::TreeVariables& variables = monster->Find<platform::BehaviourTree>()->Variables();
  ASSERT_TRUE(variables.Find("Player")->transform);
  EXPECT_EQ(variables.Find("Player")->transform->Owner().Name(), "Player");
  // The scene's 4 must win over the 2 in the tree file.
  EXPECT_FLOAT_EQ(variables.Find("Speed")->floatValue, 4.0f);
}

struct SceneRefusalCase {
  const char* name;
  // A JSON array that is pasted unquoted into the scene text as the value of _variables.
  const char* variables;
  const char* message;
};

class TreeSceneRefusal : public TreeTest, public ::testing::WithParamInterface<SceneRefusalCase> {};

TEST_P(TreeSceneRefusal, RefusesTheLevelNamingTheObjectAndField) {
  Write("Chase.tree", kChaseTree);
  // The closing brackets after the pasted array end, in order, the fields, the component, the
  // component list, the object, the object list and the scene. They must be kept in step with the
  // opening part.
  const std::string text = std::string(R"({"objects": [{"name": "Monster", "components": [{"type": "BehaviourTree",
      "fields": {"_tree": "Assets/Chase.tree", "_variables": )") + GetParam().variables + "}}]}]}";
  try {
    // Nothing is built here: a wrong variable must already be refused while the scene is read,
    // before an object exists.
    platform::SceneReader::Read(text, "Assets/_Scenes/Bad.scene", Store());
    // Reached only when Read returns normally, so a scene that is wrongly accepted fails the test
    // instead of passing unnoticed.
    FAIL() << "accepted";
  } catch (const platform::LoadError& e) {
    // The reason and the place are matched separately, which leaves the text between and around
    // them free.
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    EXPECT_THAT(e.what(), HasSubstr("Assets/_Scenes/Bad.scene: object 'Monster', component 'BehaviourTree'"));
  }
}

// Prey is not declared in Chase.tree at all, while Speed is declared there as a float but given as
// an int. Both messages name the tree file, because that is where the declaration has to be looked
// up.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeSceneRefusal,
    ::testing::Values(SceneRefusalCase{"UndeclaredVariable", R"([{"name": "Prey", "kind": "transform"}])",
                                       "field '_variables[0].name': tree file Assets/Chase.tree has no variable 'Prey'"},
                      SceneRefusalCase{"VariableOfAnotherKind", R"([{"name": "Speed", "kind": "int", "int": 3}])",
                                       "field '_variables[0].kind': variable 'Speed' is a float in Assets/Chase.tree"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The tree's own error is carried inside the scene's: first the scene, object, component and
// field, then the tree file and the task in it. Matching one unbroken string also fixes that
// order.
TEST_F(TreeTest, ALevelWithABadTreeFileIsRefusedNamingBothFiles) {
  Write("Broken.tree", R"({"root": {"task": "Sequence", "children": [{"task": "Dance"}]}})");
  try {
    platform::SceneReader::Read(std::string(R"({"objects": [{"name": "Monster", "components": [{"type": "BehaviourTree",
        "fields": {"_tree": "Assets/Broken.tree"}}]}]})"),
                                "Assets/_Scenes/Bad.scene", Store());
    FAIL() << "accepted";
  } catch (const platform::LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Assets/_Scenes/Bad.scene: object 'Monster', component 'BehaviourTree', field "
                                    "'_tree': cannot load Assets/Broken.tree: task 'Dance': no task kind"));
  }
}

}  // namespace
