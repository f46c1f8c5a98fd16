/*
 * Saves running scenes to text and checks that the text holds what the scene held. One test goes
 * round from file to engine to text and back, one takes the written JSON apart value by value, and
 * one hands the writer scenes it has to refuse. Scenes come from LoadLevel and LoadText, or from
 * Build for the ones made in code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneWriter.h"
#include "support/SceneFileTest.h"

using platform::Engine;
using platform::SceneObject;
using platform::SceneWriter;

namespace {

class SceneWriterTest : public SceneFileTest {};

TEST_F(SceneWriterTest, LoadSaveLoadGivesTheSameScene) {
  LoadLevel("Assets/_Scenes/AllKinds.scene");
  const std::string input = Store().Load<platform::SceneFile>("Assets/_Scenes/AllKinds.scene").DefaultInput();
  const std::string saved = SceneWriter::Write(engine, input);

  // The scene that was just written is replaced here, so the checks and the second Write see only
  // what the text carried.
  LoadText(saved);
  ExpectAllKindsScene();
  EXPECT_EQ(SceneWriter::Write(engine, input), saved) << "a saved scene saves again to the same text";
  EXPECT_EQ(platform::SceneReader::Read(saved, "Assets/_Scenes/Saved.scene", Store())->DefaultInput(), input);
}

TEST_F(SceneWriterTest, WritesEveryDeclaredFieldWithReferencesAsIdsAndAssetPaths) {
  LoadText(R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "fields": {
                 "_speed": 0.1, "_target": 5, "_item": "Assets/Items/Lock.asset"}}],
               "children": [{"id": 5, "name": "B", "active": false}]}]})");
  // ordered_json keeps the keys in the order of the text, which the dump comparison of the
  // transform depends on.
  const auto saved = nlohmann::ordered_json::parse(SceneWriter::Write(engine));
  const auto& a = saved["objects"][0];
  EXPECT_EQ(a["id"], 1);
  EXPECT_EQ(a["transform"].dump(), R"({"localPosition":[0.0,0.0,0.0],"localRotation":[0.0,0.0,0.0,1.0],)"
                                   R"("localScale":[1.0,1.0,1.0]})");
  const auto& mover = a["components"][0];
  EXPECT_EQ(mover["type"], "TestMover");
  EXPECT_EQ(mover["id"], 2);
  EXPECT_EQ(mover["enabled"], true);
  // A float widened to double before writing would come out as 0.10000000149011612.
  EXPECT_EQ(mover["fields"]["_speed"].dump(), "0.1") << "a float is written as its shortest exact text";
  // The writer numbers afresh from 1: A is 1, its mover 2 and B 3, so the 5 of the loaded text is
  // gone and the reference follows the new number.
  EXPECT_EQ(mover["fields"]["_target"], 3) << "B is numbered after A and A's component";
  EXPECT_EQ(mover["fields"]["_partner"], nullptr);
  EXPECT_EQ(mover["fields"]["_item"], "Assets/Items/Lock.asset");
  EXPECT_EQ(mover["fields"].size(), 17u) << "every declared field";
  EXPECT_EQ(a["children"][0]["active"], false);
}

TEST_F(SceneWriterTest, RefusesWhatTheFormatCannotHold) {
  Build([](Engine& e) { e.CreateObject("Odd").AddComponent<TestUnregistered>(); });
  EXPECT_THROW(SceneWriter::Write(engine), std::invalid_argument);

  Build([](Engine& e) {
    SceneObject& elsewhere = e.CreateObject("Elsewhere");
    e.CreateObject("A", &elsewhere.GetTransform()).AddComponent<TestMover>()._target = &elsewhere;
  });
  // Only the child is written, so its reference to the parent has nowhere to point.
  SceneObject* child = &engine.Roots()[0]->GetTransform().Children()[0]->Owner();
  EXPECT_THROW(SceneWriter::Write({child}), std::invalid_argument);
}

}  // namespace
