/*
 * Checks the inventory's list of kinds, the single kind held in the hands, and what each change
 * announces. The inventory is not asked for its list; the tests add a kind again and read the
 * journal, where a new "add" entry means it was absent and silence means it was listed. Ids decide
 * whether a kind counts as already listed, while the journal shows asset names, so two assets
 * sharing an Id can be told apart. The last test listens to the trace instead, which reports Ids
 * and also covers the hands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Character/Inventory.h"
#include "Data/ObjectData.h"
#include "support/EngineTest.h"
#include "support/ObjectKinds.h"
#include "support/TraceRecorder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Journals both inventory events as "add <name>" / "remove <name>", the asset's name standing for
// which asset came through; `inside` runs within the raise.
class InventoryWatcher {
 public:
  // Subscribes with its own address, so a watcher has to stay where it was built for as long as
  // the inventory raises events.
  explicit InventoryWatcher(Inventory& inventory) {
    inventory.AddItemEvent.Subscribe(this, &InventoryWatcher::OnAdd);
    inventory.RemoveItemEvent.Subscribe(this, &InventoryWatcher::OnRemove);
  }
  Journal journal;
  std::function<void(ObjectData*)> inside;

 private:
  void OnAdd(ObjectData* kind) { Note("add ", kind); }
  void OnRemove(ObjectData* kind) { Note("remove ", kind); }
  void Note(const char* what, ObjectData* kind) {
    journal.Add(what + kind->Name());
    // Called after the entry is written, so whatever a nested change announces lands behind the
    // event that caused it.
    if (inside) inside(kind);
  }
};

class InventoryTest : public ::testing::Test {
 protected:
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
  std::unique_ptr<ObjectData> fuse = MakeObjectKind("fuse");
  // Another asset of the kind "key".
  std::unique_ptr<ObjectData> spareKey = MakeObjectKind("key");
  std::unique_ptr<ObjectData> keyOtherCase = MakeObjectKind("Key");
  // Has to stay declared above the watcher, whose initializer subscribes to it; members are built
  // in declaration order.
  Inventory inventory;
  InventoryWatcher watcher{inventory};

  void SetUp() override {
    // Changes the name but not the Id, so this asset still counts as "key" in the inventory while
    // the journal shows it as "spare key".
    spareKey->SetName("spare key");
    keyOtherCase->SetName("Key");
  }
};

TEST_F(InventoryTest, AddsEachIdOnceAndAnnouncesOnlyNewKinds) {
  inventory.AddObject(*key);
  inventory.AddObject(*fuse);
  inventory.AddObject(*key);
  inventory.AddObject(*spareKey);      // same Id, other asset
  inventory.AddObject(*keyOtherCase);  // Ids compare case-sensitively
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key", "add fuse", "add Key"));
}

TEST_F(InventoryTest, TheAddEventComesAfterTheKindIsListed) {
  int depth = 0;
  watcher.inside = [&](ObjectData* kind) {
    // The depth check limits this to one nested add. If the event came before the listing, the
    // journal would show a second "add key" instead of recursing without end.
    if (depth++ == 0) inventory.AddObject(*kind);
  };
  inventory.AddObject(*key);
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key")) << "re-adding from inside the event is ignored";
}

TEST_F(InventoryTest, RemovesTheVeryAssetAndAnnouncesIt) {
  inventory.AddObject(*key);
  inventory.AddObject(*fuse);
  inventory.RemoveObject(*key);
  inventory.AddObject(*key);  // it is gone, so it comes back as new
  inventory.AddObject(*fuse);  // still listed
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key", "add fuse", "remove key", "add key"));
}

TEST_F(InventoryTest, TheRemoveEventComesAfterTheKindIsDropped) {
  inventory.AddObject(*key);
  // Set after the first add, so it first acts on the removal. Its add raises "add key", which
  // calls it once more; by then the key is listed and that add is ignored.
  watcher.inside = [&](ObjectData* kind) {
    if (kind == key.get()) inventory.AddObject(*kind);
  };
  inventory.RemoveObject(*key);
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key", "remove key", "add key"));
}

TEST_F(InventoryTest, RemovingAnUnlistedIdChangesNothingAndRaisesNothing) {
  inventory.AddObject(*key);
  watcher.journal.Clear();
  inventory.RemoveObject(*fuse);
  // Its Id "Key" differs from the listed "key" in case alone, and that is enough to count as
  // unlisted.
  inventory.RemoveObject(*keyOtherCase);
  EXPECT_THAT(watcher.journal.entries, IsEmpty());
}

// The event carries the asset passed in, not the listed one. The second add of `key` is silent
// because it never left the list, and the final removal then announces it under its own name.
TEST_F(InventoryTest, RemovingAnotherAssetOfAListedIdAnnouncesItButKeepsTheListedOne) {
  inventory.AddObject(*key);
  inventory.RemoveObject(*spareKey);
  inventory.AddObject(*key);
  inventory.RemoveObject(*key);
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key", "remove spare key", "remove key"));
}

TEST_F(InventoryTest, HandsHoldAnyKindAndChangeWithoutEvents) {
  EXPECT_EQ(inventory.ObjectInHands(), nullptr);
  inventory.SetObjectInHands(*fuse);  // not listed: allowed
  EXPECT_EQ(inventory.ObjectInHands(), fuse.get());
  inventory.AddObject(*key);
  inventory.SetObjectInHands(*key);
  inventory.RemoveObject(*key);
  EXPECT_EQ(inventory.ObjectInHands(), key.get()) << "removal alone leaves the hands as they are";
  inventory.FreeHands();
  EXPECT_EQ(inventory.ObjectInHands(), nullptr);
  EXPECT_THAT(watcher.journal.entries, ElementsAre("add key", "remove key"));
}

// One row of the trace test: the steps to run on a new inventory and the exact facts expected, in
// order.
struct HandsCase {
  const char* name;
  std::function<void(Inventory&)> act;
  std::vector<std::string> told;
};

// Only a change of the list or of the held kind is told, by the kind's Id.
TEST_F(InventoryTest, TheTraceHearsEachKindAddedOrRemovedAndEachChangeOfTheHands) {
  const HandsCase cases[] = {
      {"a kind added, then again", [this](Inventory& i) {
         i.AddObject(*key);
         i.AddObject(*key);
       }, {"item added (key)"}},
      {"a kind removed, then one never listed", [this](Inventory& i) {
         i.AddObject(*key);
         i.RemoveObject(*key);
         i.RemoveObject(*fuse);
       }, {"item added (key)", "item removed (key)"}},
      {"a kind held twice, another, then hands freed twice", [this](Inventory& i) {
         i.SetObjectInHands(*key);
         i.SetObjectInHands(*key);
         i.SetObjectInHands(*fuse);
         i.FreeHands();
         i.FreeHands();
       }, {"hands changed (key)", "hands changed (fuse)", "hands changed (nothing)"}},
  };
  for (const HandsCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row gets its own inventory, so nothing listed or held carries over, and the recorder
    // exists before the steps run. The lambdas take just the kinds from the fixture.
    Inventory fresh;
    const TraceRecorder trace;
    row.act(fresh);
    EXPECT_EQ(trace.Facts(), row.told);
  }
}

}  // namespace
