#include "support/SceneTestTypes.h"

#include "platform/AssetRegistry.h"
#include "platform/AssetStore.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace {

const platform::RegisterAssetKind<TestItem> itemKind;
const platform::RegisterAssetKind<TestNote> noteKind([](TestNote& note, platform::AssetStore& store) {
  note.text = store.ReadText(note.Path());
});
const platform::RegisterComponent<TestMover> moverRegistration("TestMover");
const platform::RegisterComponent<TestMarker> markerRegistration("TestMarker");
const platform::RegisterComponent<TestNeedsMover> needsRegistration(
    "TestNeedsMover", platform::Requires<TestMover>("TestMover"), platform::Requires<TestMarker>("TestMarker"));

}  // namespace

void TestMover::OnCreate() {
  if (!journal) return;
  journal->Add(Owner().Name() + ": speed " + std::to_string(_speed) + ", partner " +
               (_partner ? _partner->Owner().Name() : std::string("none")) + ", waypoints " +
               std::to_string(_waypoints.size()));
}

std::string TestDataRoot() { return std::string(GAME_SOURCE_DIR) + "/tests/data"; }
