/*
 * Registers the test kinds through namespace-scope constants, whose constructors run before the
 * tests start, so scenes can be read without a setup call.
 */
#include "support/SceneTestTypes.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

const platform::RegisterAssetKind<TestItem> itemKind;
const platform::RegisterAssetKind<TestNote> noteKind([](const std::string& path, platform::AssetStore& store) {
  auto note = std::make_unique<TestNote>(store.ReadText(path));
  // The prefix is 4 characters long, so substr(4) leaves the path alone. The note keeps a plain
  // pointer to what the store returns and does not own it.
  if (note->text.starts_with("see ")) note->seeAlso = &store.Load<TestNote>(note->text.substr(4));
  return note;
});
const platform::RegisterComponent<TestMover> moverRegistration("TestMover");
const platform::RegisterComponent<TestMarker> markerRegistration("TestMarker");
const platform::RegisterComponent<TestNeedsMover> needsRegistration(
    "TestNeedsMover", platform::Requires<TestMover>("TestMover"), platform::Requires<TestMarker>("TestMarker"));

}  // namespace

void TestMover::OnCreate() {
  if (!journal) return;
  // std::to_string writes six decimals, so a speed of 2.25 appears as "2.250000" in expected
  // entries.
  journal->Add(Owner().Name() + ": speed " + std::to_string(_speed) + ", partner " +
               (_partner ? _partner->Owner().Name() : std::string("none")) + ", waypoints " +
               std::to_string(_waypoints.size()));
}

std::string TestDataRoot() { return std::string(GAME_SOURCE_DIR) + "/tests/data"; }
