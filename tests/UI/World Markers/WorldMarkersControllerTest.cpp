/*
 * Checks how the controller hands out a fixed pool of three markers to targets in the scene. A
 * request takes the first free marker and gives it the look of its type, hiding a target frees its
 * marker, and a target already marked keeps what it has. The tests read the pool back as a list of
 * target names, so both the binding and its position in the pool are checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/World Markers/WorldMarkersController.h"
#include "UI/World Markers/WorldSpaceMarker.h"
#include "support/UiLevel.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Three pooled markers; the default look is red with the record's starting scale, the small one
// blue at 0.4.
class WorldMarkersControllerTest : public UiLevelTest {
 protected:
  // Four targets for three markers: the last one, Crate, is there to overflow the pool. At 100 m
  // they are far enough away for their views to show.
  void SetUp() override {
    UiLevelTest::SetUp();
    LoadLevel({.gamePanelActive = true});
    for (const char* name : {"Door", "Lever", "Hatch", "Crate"}) {
      auto& object = engine.CreateObject(name);
      object.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
      targets.push_back(&object.GetTransform());
    }
  }

  // The target is an index into the list built in SetUp, 0 for Door up to 3 for Crate. A limit of
  // 0 means no upper distance.
  void Show(int target, WorldMarkerType type = WorldMarkerType::DefaultTarget, float limit = 0.0f) {
    markersController->ShowMarker(*targets[static_cast<std::size_t>(target)], type, limit);
  }
  void Hide(int target) { markersController->HideMarker(*targets[static_cast<std::size_t>(target)]); }

  // Each marker of the pool as its target's name, or "-" while free.
  std::vector<std::string> Pool() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < markers.size(); ++i) {
      // The name is read only from a bound marker, since a free one has no target to ask. Each
      // call also checks that free markers keep their view hidden, so every test using the list
      // covers that too.
      const bool bound = markers[i]->IsActive();
      out.push_back(bound ? markers[i]->Target()->Owner().Name() : "-");
      if (!bound) {
        EXPECT_FALSE(markerViews[i]->ActiveSelf()) << "free marker " << i + 1 << " shows its view";
      }
    }
    return out;
  }

  // The engine owns the objects; these pointers are valid only while the level is loaded.
  std::vector<platform::Transform*> targets;
};

TEST_F(WorldMarkersControllerTest, AMarkerTakesTheLookOfItsType) {
  Show(0);
  Show(1, WorldMarkerType::SmallTarget);
  EXPECT_THAT(Pool(), ElementsAre("Door", "Lever", "-"));
  EXPECT_EQ(markerIcons[0]->GetSprite(), &targetIcon);
  EXPECT_EQ(markerIcons[0]->GetColor(), platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // 0.7 is the starting scale of the look record, which the default look leaves as it is.
  EXPECT_EQ(markerViews[0]->GetTransform().LocalScale(), platform::Vector3(0.7f));
  EXPECT_EQ(markerIcons[1]->GetSprite(), &smallIcon);
  EXPECT_EQ(markerIcons[1]->GetColor(), platform::Color(0.0f, 0.0f, 1.0f, 0.5f));
  EXPECT_EQ(markerViews[1]->GetTransform().LocalScale(), platform::Vector3(0.4f));
  EXPECT_TRUE(markerViews[0]->ActiveSelf());
  EXPECT_TRUE(markerViews[1]->ActiveSelf());
}

// The first request wins: its look and its limit stay, also while distance hides the view.
TEST_F(WorldMarkersControllerTest, ShowingAMarkedTargetAgainChangesNothing) {
  Show(0);
  // Had this limit of 5 been taken over, the view would be hidden at 100 m, so the visible view
  // below proves that the first limit still holds.
  Show(0, WorldMarkerType::SmallTarget, 5.0f);
  Frames(1);
  EXPECT_THAT(Pool(), ElementsAre("Door", "-", "-"));
  EXPECT_EQ(markerIcons[0]->GetSprite(), &targetIcon);
  EXPECT_TRUE(markerViews[0]->ActiveSelf());
  // At 1 m the target is nearer than the 2.5 m from which views show. The view goes, but the
  // marker stays bound, and a repeated request must not take a second one.
  targets[0]->SetPosition({0.0f, 0.0f, 1.0f});
  Frames(1);
  ASSERT_FALSE(markerViews[0]->ActiveSelf());
  Show(0, WorldMarkerType::SmallTarget, 5.0f);
  EXPECT_THAT(Pool(), ElementsAre("Door", "-", "-"));
  EXPECT_FALSE(markerViews[0]->ActiveSelf());
  EXPECT_EQ(markerViews[0]->GetTransform().LocalScale(), platform::Vector3(0.7f));
  targets[0]->SetPosition({0.0f, 0.0f, 100.0f});
  Frames(1);
  EXPECT_TRUE(markerViews[0]->ActiveSelf());
}

TEST_F(WorldMarkersControllerTest, HidingATargetWithoutAMarkerDoesNothing) {
  Show(0);
  Hide(1);
  EXPECT_THAT(Pool(), ElementsAre("Door", "-", "-"));
  Hide(0);
  Hide(0);
  EXPECT_THAT(Pool(), ElementsAre("-", "-", "-"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(WorldMarkersControllerTest, AFreedMarkerServesTheNextTargetWhenItComesFirstInThePool) {
  Show(0);
  Show(1);
  Hide(0);
  // The first and third markers are both free here, and the request takes the first.
  Show(2);
  EXPECT_THAT(Pool(), ElementsAre("Hatch", "Lever", "-"));
  Hide(1);
  // Door returns to the second marker, the first one free, and not to the place it had before.
  Show(0);
  EXPECT_THAT(Pool(), ElementsAre("Hatch", "Door", "-"));
}

TEST_F(WorldMarkersControllerTest, DisableAllFreesThePool) {
  Show(0);
  Show(1);
  Show(2);
  markersController->DisableAll();
  EXPECT_THAT(Pool(), ElementsAre("-", "-", "-"));
  // The frame makes sure that no update of the markers binds them or shows their views again.
  Frames(1);
  EXPECT_THAT(Pool(), ElementsAre("-", "-", "-"));
}

// Scene data that cannot serve a request: one error line, and no marker changes.
TEST_F(WorldMarkersControllerTest, ARequestWithoutAFreeMarkerOrALookIsReported) {
  // The new list replaces the level's looks and has none for the default type, so the next request
  // fails although the whole pool is free.
  SetMarkerLooks(*markersController, {{WorldMarkerType::SmallTarget, &smallIcon, {0.0f, 0.0f, 1.0f, 1.0f}, 0.4f}});
  Show(0);
  EXPECT_THAT(Pool(), ElementsAre("-", "-", "-"));
  Show(0, WorldMarkerType::SmallTarget);
  Show(1, WorldMarkerType::SmallTarget);
  Show(2, WorldMarkerType::SmallTarget);
  // Three markers are taken, so the fourth request finds none. Both failures leave the pool as it
  // was.
  Show(3, WorldMarkerType::SmallTarget);
  EXPECT_THAT(Pool(), ElementsAre("Door", "Lever", "Hatch"));
  ASSERT_EQ(ErrorLines().size(), 2u);
  EXPECT_THAT(ErrorLines()[0], HasSubstr("cannot mark Door: no look for marker type 0"));
  EXPECT_THAT(ErrorLines()[1], HasSubstr("cannot mark Crate: every marker is in use"));
}

}  // namespace
