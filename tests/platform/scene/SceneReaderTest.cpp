/*
 * Checks how scene files become live objects, and that a bad file is refused as a whole. The tests
 * load a level by path or a scene given as text, then examine the engine's roots, the components,
 * the asset store and the journal that the test components write. The bad scenes go through
 * RefusalOf, which yields the message to compare. Loading helpers, test components and the engine
 * come from the SceneFileTest fixture. Together the tests fix an order: read and check everything,
 * link the references, and only then run creation hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/AssetStore.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneReader.h"
#include "support/SceneFileTest.h"

using ::testing::ElementsAre;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SceneReaderTest : public SceneFileTest {};

TEST_F(SceneReaderTest, ReadsObjectsComponentsAndEveryKindOfField) {
  // Loads the file into the engine, and the shared expectation then checks the objects it
  // produced.
  LoadLevel("Assets/_Scenes/AllKinds.scene");
  ExpectAllKindsScene();
  // Asks the store for the same path, to reach the scene file itself and not the objects built
  // from it. The default input is the path in the file's "input" key.
  EXPECT_EQ(Store().Load<platform::SceneFile>("Assets/_Scenes/AllKinds.scene").DefaultInput(),
            "Assets/Input/Walk.json");
}

// Hooks may follow references to objects whose own hook has not run yet, so linking has to be
// finished for the whole scene first. Creating and linking object by object would leave the
// Player's partner unset in the first entry.
TEST_F(SceneReaderTest, EveryFieldAndReferenceIsInPlaceBeforeTheFirstCreationHook) {
  // Each journal entry is written by a creation hook and records what the component could see at
  // that moment. ElementsAre fixes both the order and the number of entries, so a hook that ran
  // twice would fail too.
  LoadLevel("Assets/_Scenes/AllKinds.scene");
  // The player is created first, while its partner on the child is not created yet.
  EXPECT_THAT(journal.entries, ElementsAre("Player: speed 2.250000, partner Hand, waypoints 2",
                                           "Hand: speed 1.500000, partner Player, waypoints 0"));
}

// The scene file stays in the store as the pattern for every build, so nothing done to live
// objects may write back into it.
TEST_F(SceneReaderTest, LevelsAreReadOnceAndEachBuildMakesFreshObjects) {
  LoadLevel("Assets/_Scenes/AllKinds.scene");
  // Held across the second load, to show that the first Player is really gone and has not been
  // reused.
  platform::Ref<platform::SceneObject> first(&Named("Player"));
  // Changes the live component only. If the builds shared this field, the second load would show
  // 99 and not the 2.25 of the file.
  On<TestMover>("Player")._speed = 99.0f;
  // Taken after the first load, when the scene and the assets it needs are already in the store.
  // An equal count after the second load shows that nothing was added again.
  const std::size_t assets = Store().Count();

  LoadLevel("Assets/_Scenes/AllKinds.scene");
  EXPECT_FALSE(first.IsLive());
  // Looks the Player up again by name, because the earlier object no longer exists.
  EXPECT_EQ(On<TestMover>("Player")._speed, 2.25f) << "a run-time change does not reach the next build";
  EXPECT_EQ(Store().Count(), assets);
}

// One row of the table below: a label for the failure output, the scene text and the entire
// message expected for it.
struct Refusal {
  const char* name;
  std::string text;
  std::string message;
};

// A one-object scene whose TestMover has these fields.
std::string MoverWith(const std::string& fields) {
  // The argument is pasted between the braces of "fields", so it is a list of members without
  // braces of its own. For example, "_speed": 1 ends up at /objects/0/components/0/fields/_speed.
  // The closing part ends, in order, the fields, the component, the component list, the object,
  // the object list and the file.
  return R"({"objects": [{"name": "Door", "components": [{"type": "TestMover", "fields": {)" + fields + "}}]}]}";
}

// Objects each the only child of the one before, `levels` deep.
std::string DeepChildren(int levels) {
  // DeepChildren(2) gives {"objects": [{"children": [{"children": []}]}]}. Every step opens an
  // object and an array, so the JSON nests two levels per child, plus two for the file and its
  // list.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// These prefixes build on one another, and this one must stay first: constants in one file are
// initialised from top to bottom.
const std::string kFile = "Assets/_Scenes/Bad.scene: ";
// Matches the object and component names that MoverWith writes; change them together.
const std::string kMover = kFile + "object 'Door', component 'TestMover', ";
// The pointer to the fields of the first component of the first object, which is where MoverWith
// puts its argument.
const std::string kFields = "/objects/0/components/0/fields";

// A message goes from the outside inwards: file, object, component, field, reason and then the
// position. Parts that do not apply are left out, so a fault in a top-level key names no object.
// Syntax and depth faults give a line and column, while faults of content give a JSON pointer.
// When a referenced asset is at fault, its own message with its own pointer is embedded before the
// pointer of the field that refers to it.
TEST_F(SceneReaderTest, RefusesABadFileWholeWithOneMessageNamingFileObjectFieldAndPosition) {
  // Some rows rest on arithmetic. For the deep children, the head of 13 characters opens two
  // levels and each child adds 14 characters and two levels, so level 129 opens at 13 + 63 * 14 +
  // 1 = 896. Read as a signed number, 2^63 + 1 would become -9223372036854775807, which is the id
  // given to 'Wall', so the reference must be refused before any conversion. The huge key is cut
  // to 80 characters in the field name, and the pointer is cut to 80 as well: 31 characters lead
  // up to the key, which leaves 49.
  const std::vector<Refusal> cases = {
      {"not JSON", R"({"objects": [})",
       kFile + "not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at line 1, "
               "column 14)"},
      {"not an object", "[]", kFile + "expected an object with an \"objects\" list, found an empty array"},
      {"no object list", "{}", kFile + "no \"objects\" list"},
      {"unknown file key", R"({"objects": [], "levels": 1})",
       kFile + "field 'levels': not a key of a scene file (objects, input) (at /levels)"},
      {"missing input timeline", R"({"input": "Assets/Input/None.json", "objects": []})",
       kFile + "field 'input': no such file: Assets/Input/None.json (at /input)"},
      {"unknown object key", R"({"objects": [{"name": "Door", "nmae": "x"}]})",
       kFile + "object 'Door', field 'nmae': not a key of a scene object (id, name, tag, layer, active, transform, "
               "components, children) (at /objects/0/nmae)"},
      {"layer out of range", R"({"objects": [{"name": "Door", "layer": 32}]})",
       kFile + "object 'Door', field 'layer': expected a layer from 0 to 31, found 32 (at /objects/0/layer)"},
      {"bad transform value", R"({"objects": [{"name": "Door", "transform": {"localPosition": [0, "up", 0]}}]})",
       kFile + "object 'Door', component 'Transform', field 'localPosition[1]': expected a number, found a string "
               "(at /objects/0/transform/localPosition/1)"},
      {"component without type", R"({"objects": [{"name": "Door", "components": [{"fields": {}}]}]})",
       kFile + "object 'Door': a component entry without its \"type\" (at /objects/0/components/0)"},
      {"unknown component type", R"({"objects": [{"name": "Door", "components": [{"type": "Mover"}]}]})",
       kFile + "object 'Door', component 'Mover': no component type of this name is registered "
               "(at /objects/0/components/0/type)"},
      {"enabled flag on a plain component",
       R"({"objects": [{"name": "Door", "components": [{"type": "TestMarker", "enabled": false}]}]})",
       kFile + "object 'Door', component 'TestMarker', field 'enabled': this component type has no enabled flag "
               "(at /objects/0/components/0/enabled)"},
      {"missing required sibling",
       R"({"objects": [{"name": "Door", "components": [{"type": "TestMover"}, {"type": "TestNeedsMover"}]}]})",
       kFile + "object 'Door', component 'TestNeedsMover': missing required components on this object: TestMarker "
               "(at /objects/0/components/1)"},
      {"unknown field", MoverWith(R"("_sped": 1)"),
       kMover + "field '_sped': no field of this name is declared (at " + kFields + "/_sped)"},
      {"text for a number", MoverWith(R"("_speed": "fast")"),
       kMover + "field '_speed': expected a number, found a string (at " + kFields + "/_speed)"},
      {"fraction for an integer", MoverWith(R"("_count": 2.5)"),
       kMover + "field '_count': expected an integer, found 2.5 (at " + kFields + "/_count)"},
      {"negative mask", MoverWith(R"("_mask": -1)"),
       kMover + "field '_mask': expected a non-negative integer, found -1 (at " + kFields + "/_mask)"},
      {"number for a flag", MoverWith(R"("_flag": 1)"),
       kMover + "field '_flag': expected true or false, found 1 (at " + kFields + "/_flag)"},
      {"short vector", MoverWith(R"("_offset": [1, 2])"),
       kMover + "field '_offset': expected an array of 3 numbers, found an array of 2 values (at " + kFields +
           "/_offset)"},
      {"long vector", MoverWith(R"("_offset": [1, 2, 3, 4])"),
       kMover + "field '_offset': expected an array of 3 numbers, found an array of 4 values (at " + kFields +
           "/_offset)"},
      {"bad list element", MoverWith(R"("_waypoints": [[0, 0, 0], 4])"),
       kMover + "field '_waypoints[1]': expected an array of 3 numbers, found 4 (at " + kFields + "/_waypoints/1)"},
      {"bad record field in a list", MoverWith(R"("_entries": [{"_delay": 1}, {"_delay": true}])"),
       kMover + "field '_entries[1]._delay': expected a number, found true (at " + kFields + "/_entries/1/_delay)"},
      {"unknown record field", MoverWith(R"("_entries": [{"_dealy": 1}])"),
       kMover + "field '_entries[0]._dealy': no field of this name is declared (at " + kFields +
           "/_entries/0/_dealy)"},
      {"missing id", MoverWith(R"("_target": 99)"),
       kMover + "field '_target': no object or component has id 99 (at " + kFields + "/_target)"},
      {"name for an id", MoverWith(R"("_target": "Door")"),
       kMover + "field '_target': expected the id of a SceneObject in this file, or null, found a string (at " +
           kFields + "/_target)"},
      {"id for an asset path", MoverWith(R"("_item": 3)"),
       kMover + "field '_item': expected the path of a TestItem asset, or null, found 3 (at " + kFields + "/_item)"},
      {"missing asset", MoverWith(R"("_item": "Assets/Items/Nope.asset")"),
       kMover + "field '_item': cannot load Assets/Items/Nope.asset: no such file (at " + kFields + "/_item)"},
      {"bad asset", MoverWith(R"("_item": "Assets/Items/Heavy.asset")"),
       kMover + "field '_item': cannot load Assets/Items/Heavy.asset: field 'Weight': expected a number, found a "
                "string (at /Weight) (at " + kFields + "/_item)"},
      {"object without the component",
       R"({"objects": [{"name": "Door", "components": [{"type": "TestMover", "fields": {"_partner": 6}}]},
                       {"id": 6, "name": "Wall"}]})",
       kMover + "field '_partner': object 'Wall' (id 6) has no TestMover (at " + kFields + "/_partner)"},
      {"component of another type",
       R"({"objects": [{"name": "Door", "components": [{"type": "TestMover", "fields": {"_partner": 7}}]},
                       {"name": "Wall", "components": [{"type": "TestMarker", "id": 7}]}]})",
       kMover + "field '_partner': id 7 is a TestMarker, not a TestMover (at " + kFields + "/_partner)"},
      // The scene reader meets every key, so repeats are refused where it reads them.
      {"a repeated file key", R"({"objects": [], "objects": []})",
       kFile + "field 'objects': the key 'objects' is written twice in one object (at /objects)"},
      {"a repeated object key", R"({"objects": [{"name": "Door", "tag": "a", "tag": "b"}]})",
       kFile + "object 'Door', field 'tag': the key 'tag' is written twice in one object (at /objects/0/tag)"},
      {"a repeated component key", R"({"objects": [{"name": "Door", "components": [{"type": "TestMover", "type": "X"}]}]})",
       kFile + "object 'Door', field 'type': the key 'type' is written twice in one object (at /objects/0/components/0/type)"},
      {"a repeated field", MoverWith(R"("_speed": 1, "_count": 2, "_speed": 3)"),
       kMover + "field '_speed': the key '_speed' is written twice in one object (at " + kFields + "/_speed)"},
      {"a repeated record field", MoverWith(R"("_entries": [{"_delay": 1, "_delay": 2}])"),
       kMover + "field '_entries[0]._delay': the key '_delay' is written twice in one object (at " + kFields +
           "/_entries/0/_delay)"},
      {"id used twice", R"({"objects": [{"id": 3, "name": "A"}, {"id": 3, "name": "B"}]})",
       kFile + "object 'B', field 'id': id 3 is used twice in the file (at /objects/1/id)"},
      {"error in a child",
       R"({"objects": [{"name": "Door", "children": [{"name": "Knob", "components": [{"type": "TestMover",
                       "fields": {"_flag": 1}}]}]}]})",
       kFile + "object 'Knob', component 'TestMover', field '_flag': expected true or false, found 1 "
               "(at /objects/0/children/0/components/0/fields/_flag)"},
      {"second rigid body",
       R"({"objects":[{"name":"Box","components":[{"type":"BoxCollider"},{"type":"RigidBody"},{"type":"RigidBody"}]}]})",
       kFile + "object 'Box', component 'RigidBody': a second RigidBody on this object: an object carries at most "
               "one (at /objects/0/components/2)"},
      {"second navigation agent",
       R"({"objects":[{"name":"Monster","components":[{"type":"NavMeshAgent"},{"type":"NavMeshAgent"}]}]})",
       kFile + "object 'Monster', component 'NavMeshAgent': a second NavMeshAgent on this object: an object carries "
               "at most one (at /objects/0/components/1)"},
      {"children nested 20,000 deep", DeepChildren(20000),
       kFile + "nested deeper than 128 levels (at line 1, column 896)"},
      {"a member nested 10,000 deep before another",
       R"({"x": )" + std::string(10000, '[') + std::string(10000, ']') + R"(, "objects": []})",
       kFile + "nested deeper than 128 levels (at line 1, column 134)"},
      {"object id of 2^63", R"({"objects": [{"id": 9223372036854775808, "name": "A"}]})",
       kFile + "object 'A', field 'id': expected an integer id below 2^63, found 9223372036854775808 (at /objects/0/id)"},
      // 2^63 + 1 wrapped around to the other object's id.
      {"reference to 2^63 + 1",
       R"({"objects": [{"name": "Door", "components": [{"type": "TestMover", "fields": {"_target": 9223372036854775809}}]},
                       {"id": -9223372036854775807, "name": "Wall"}]})",
       kMover + "field '_target': expected the id of a SceneObject in this file, or null, found 9223372036854775809 "
                "(at " + kFields + "/_target)"},
      {"input outside the project", R"({"input": "../../../../etc/passwd", "objects": []})",
       kFile + "field 'input': not a path inside the project folder: ../../../../etc/passwd (at /input)"},
      {"absolute input path", R"({"input": "/etc/passwd", "objects": []})",
       kFile + "field 'input': not a path inside the project folder: /etc/passwd (at /input)"},
      {"asset outside the project", MoverWith(R"("_item": "Assets/../../../../etc/passwd")"),
       kMover + "field '_item': cannot load ../../../etc/passwd: not a path inside the project folder (at " + kFields +
           "/_item)"},
      {"huge unknown key", MoverWith("\"" + std::string(100000, 'k') + "\": 1"),
       kMover + "field '" + std::string(80, 'k') + "...': no field of this name is declared (at " + kFields + "/" +
           std::string(49, 'k') + "...)"},
  };
  // All rows share one fixture, so each refusal also has to leave it fit for the next row. The
  // label is printed because many rows have similar texts.
  for (const Refusal& c : cases) {
    EXPECT_EQ(RefusalOf(c.text), c.message) << c.name;
  }
}

// A refusal may come late, after other assets were loaded on the file's behalf. Those must be
// withdrawn too, or the store would keep assets that no accepted file brought in.
TEST_F(SceneReaderTest, ARefusedFileLeavesTheRunningSceneAndTheAssetStoreAsTheyWere) {
  // Gives the engine a running scene, so that there is something a failed load could damage.
  LoadLevel("Assets/_Scenes/First.scene");
  platform::Ref<platform::SceneObject> start(&Named("Start"));
  // The baseline includes the first scene, so equality later means neither a gain nor a loss.
  const std::size_t assets = Store().Count();

  // Refused after it has loaded a template of its own.
  EXPECT_THAT(RefusalOf(MoverWith(R"("_effect": "Assets/Templates/Effect.template", "_sped": 1)")),
              ::testing::HasSubstr("field '_sped': no field of this name is declared"));
  // An equal count alone could hide one asset swapped for another, so the template is also looked
  // up by its path.
  EXPECT_EQ(Store().Count(), assets);
  EXPECT_EQ(Store().Find("Assets/Templates/Effect.template"), nullptr);
  // The same rule for a load made directly through the store: the error reaches the caller, and
  // the failed path gets no entry.
  EXPECT_THROW(Store().Load<platform::SceneFile>("Assets/_Scenes/Broken.scene"), platform::LoadError);
  EXPECT_EQ(Store().Find("Assets/_Scenes/Broken.scene"), nullptr);
  // The earlier scene is still the one in place. The reference taken before the failures shows
  // that its object was kept and not rebuilt under the same name.
  ASSERT_EQ(engine.Roots().size(), 1u);
  EXPECT_TRUE(start.IsLive());
  // The refusal reaches the caller as an exception or a message; it is not logged as an error as
  // well.
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SceneReaderTest, ObjectsWithoutNamesOrIdsTakeTheDefaults) {
  // The first object has no keys at all and the second only a component, so every other property
  // has to come from the defaults.
  LoadText(R"({"objects": [{}, {"components": [{"type": "TestMarker"}]}]})");
  // Stops here on a wrong count, since both roots are indexed below.
  ASSERT_EQ(engine.Roots().size(), 2u);
  EXPECT_EQ(engine.Roots()[0]->Name(), "New Object");
  EXPECT_EQ(engine.Roots()[0]->Tag(), "Untagged");
  EXPECT_EQ(engine.Roots()[0]->Layer(), 0);
  // Without an "active" key an object starts active, which is what lets its component be created
  // during the load.
  EXPECT_TRUE(engine.Roots()[1]->ActiveInHierarchy());
  EXPECT_TRUE(engine.Roots()[1]->Find<TestMarker>()->IsCreated());
}

}  // namespace
