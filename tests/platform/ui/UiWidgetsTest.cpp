/*
 * Checks the UI components apart from drawing: when a button's click is delivered and when it is
 * dropped, how canvas and rectangle share size and scale, the limits of the fill amount, and the
 * fields each component registers. The button tests follow one path: a press either clicks at once
 * or waits for the next frame's input phase, and a click that is delivered reaches FrameNoter,
 * which writes the frame's number into the journal. The order of journal entries therefore shows
 * where in a frame the click fell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "support/EngineTest.h"
#include "support/FieldNames.h"
#include "support/TraceRecorder.h"

using platform::UiButton;
using ::testing::ElementsAre;

namespace {

// Writes its per-frame hooks into the journal, so a click can be placed within the frame.
class FrameNoter : public platform::Script {
 public:
  // Must be set before the first frame or click, since both hooks use it unchecked.
  Journal* journal = nullptr;
  void OnClick() { journal->Add("click " + std::to_string(platform::Engine::Current().FrameCount())); }

 protected:
  void OnFrame() override { journal->Add("frame " + std::to_string(platform::Engine::Current().FrameCount())); }
};

class UiButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](platform::Engine& e) {
      auto& panel = e.CreateObject("Panel");
      for (const char* name : {"Start", "Pause"}) {
        auto& object = e.CreateObject(name, &panel.GetTransform());
        buttons.push_back(&object.AddComponent<UiButton>());
      }
      noter = &e.CreateObject("Noter").AddComponent<FrameNoter>();
      noter->journal = &journal;
    });
    // Both buttons tell the same noter, so an entry gives the frame of a click but not which
    // button it came from.
    for (UiButton* b : buttons) b->Clicked.Subscribe(noter, &FrameNoter::OnClick);
  }

  // In order of creation: Start is 0 and Pause is 1.
  std::vector<UiButton*> buttons;
  FrameNoter* noter = nullptr;
  Journal journal;
};

TEST_F(UiButtonTest, APressByObjectNameClicksInTheInputPhaseBeforeThePerFrameHooks) {
  Frames(1);
  journal.Clear();
  // Only queues the press, so the journal is still empty below. Frame 2 delivers it ahead of its
  // OnFrame; frame 3 has no second click, as a press is used up once delivered.
  UiButton::PressInInputPhase("Pause");
  EXPECT_TRUE(journal.entries.empty());
  Frames(2);
  EXPECT_THAT(journal.entries, ElementsAre("click 2", "frame 2", "frame 3"));
}

TEST_F(UiButtonTest, ANonInteractableOrDisabledButtonDeliversNoClick) {
  buttons[0]->SetInteractable(false);
  buttons[1]->SetEnabled(false);
  EXPECT_FALSE(buttons[0]->Press());
  EXPECT_FALSE(buttons[1]->Press());
  // Queued presses on buttons that refuse clicks are dropped without an error line, unlike a name
  // that finds no active button.
  buttons[0]->PressInInputPhase();
  UiButton::PressInInputPhase("Pause");
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("frame 1"));
  EXPECT_TRUE(ErrorLines().empty());
  buttons[0]->SetInteractable(true);
  // Press clicks straight away: "click 1" appears without another frame being run.
  EXPECT_TRUE(buttons[0]->Press());
  EXPECT_THAT(journal.entries, ElementsAre("frame 1", "click 1"));
}

TEST_F(UiButtonTest, APressOnAMissingOrInactiveButtonClicksNothingAndNamesIt) {
  buttons[1]->Owner().SetActive(false);
  UiButton::PressInInputPhase("Pause");
  UiButton::PressInInputPhase("Nowhere");
  // This press is tied to the button itself and not to a name. Its button is destroyed before
  // delivery, so it vanishes quietly: the two error lines below both come from presses by name.
  buttons[0]->PressInInputPhase();
  platform::Destroy(buttons[0]->Owner());  // gone before its press is delivered
  Frames(1);
  EXPECT_THAT(journal.entries, ElementsAre("frame 1"));
  EXPECT_THAT(ErrorLines(), ElementsAre("No button on an active scene object named 'Pause' to press.",
                                        "No button on an active scene object named 'Nowhere' to press."));
}

// `press` may first change the buttons' state; `told` lists the trace lines expected by the end of
// one frame, and is empty where no click may be delivered.
struct ClickCase {
  const char* name;
  std::function<void(std::vector<UiButton*>&)> press;
  std::vector<std::string> told;
};

// The click is told as it is delivered, before its handlers run.
TEST_F(UiButtonTest, AClickIsToldOnlyWhenItIsDelivered) {
  const ClickCase cases[] = {
      {"a press", [](std::vector<UiButton*>& b) { b[0]->Press(); }, {"button clicked 'Start'"}},
      {"a press by name, in the input phase", [](std::vector<UiButton*>&) { UiButton::PressInInputPhase("Pause"); },
       {"button clicked 'Pause'"}},
      {"a button that is not interactable",
       [](std::vector<UiButton*>& b) {
         b[0]->SetInteractable(false);
         b[0]->Press();
       },
       {}},
      {"a disabled button",
       [](std::vector<UiButton*>& b) {
         b[0]->SetEnabled(false);
         b[0]->Press();
       },
       {}},
      {"an inactive button pressed by name",
       [](std::vector<UiButton*>& b) {
         b[1]->Owner().SetActive(false);
         UiButton::PressInInputPhase("Pause");
       },
       {}},
  };
  for (const ClickCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Made afresh for each row, so lines traced for an earlier row do not count towards this one.
    const TraceRecorder trace;
    row.press(buttons);
    // Needed by the rows that press in the input phase; a direct press has already been told by
    // now.
    Frames(1);
    EXPECT_EQ(trace.Of({"button"}), row.told);
    // The rows share one scene. Without this reset, the disabled row would find its button still
    // not interactable from the row before and pass for the wrong reason.
    for (UiButton* b : buttons) {
      b->SetInteractable(true);
      b->SetEnabled(true);
      b->Owner().SetActive(true);
    }
  }
}

using UiCanvasTest = EngineTest;

TEST_F(UiCanvasTest, ACanvasMeasuresByItsRectangleAndAnElementScalesByItsTransform) {
  platform::UiCanvas* canvas = nullptr;
  platform::UiRect* marker = nullptr;
  Build([&](platform::Engine& e) {
    auto& root = e.CreateObject("Canvas");
    root.AddComponent<platform::UiRect>().SetSize({1920.0f, 1080.0f});
    canvas = &root.AddComponent<platform::UiCanvas>();
    marker = &e.CreateObject("Marker", &root.GetTransform()).AddComponent<platform::UiRect>();
  });
  EXPECT_EQ(canvas->Width(), 1920.0f);
  EXPECT_EQ(canvas->Height(), 1080.0f);
  // Compared by address: the canvas hands out the rectangle on its own object, not a copy.
  EXPECT_EQ(&canvas->Rect(), canvas->Owner().Find<platform::UiRect>());
  // The scale is kept in one place, the transform. It is written through the rectangle and read
  // from the transform, then the other way round.
  marker->SetLocalScale({0.5f, 0.75f, 1.0f});
  EXPECT_EQ(marker->Owner().GetTransform().LocalScale(), platform::Vector3(0.5f, 0.75f, 1.0f));
  marker->Owner().GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(marker->LocalScale(), platform::Vector3(2.0f));
}

TEST(UiImage, KeepsTheFillAmountWithinZeroToOne) {
  platform::UiImage image;
  // The first pair is spelled out to give the list its element type; the bare braces after it are
  // converted to that.
  for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, {1.01f, 1.0f}, {-0.5f, 0.0f}}) {
    image.SetFillAmount(given);
    EXPECT_EQ(image.FillAmount(), kept) << given;
  }
  platform::Sprite icon("Key", {64.0f, 64.0f});
  image.SetSprite(&icon);
  EXPECT_EQ(image.GetSprite(), &icon);
}

struct Registration {
  const char* type;
  std::vector<std::string> fields;
};

// Field names are compared in order as well as by spelling, so a field added, renamed or moved in
// a component has to be changed here too.
TEST(ServiceComponents, AreRegisteredByTypeNameWithTheirSceneSetFields) {
  const Registration cases[] = {
      {"SoundSource",
       {"clip", "loop", "volume", "pitch", "spatialBlend", "minDistance", "maxDistance", "rollOff", "playOnAwake",
        "outputGroup"}},
      {"UiRect", {"anchoredPosition", "size", "anchorMin", "anchorMax"}},
      {"UiCanvas", {}},
      {"UiCanvasScaler", {"referenceResolution", "match"}},
      {"UiMask", {}},
      {"UiImage", {"sprite", "color", "fillAmount"}},
      {"UiButton", {"interactable"}},
      {"UiText", {"text"}},
      {"UiRichText", {"text"}},
  };
  for (const Registration& c : cases) {
    // The registry is keyed by the short name, while the component reports its type with the
    // namespace in front.
    const auto* entry = platform::ComponentRegistry::Instance().Get(c.type);
    ASSERT_NE(entry, nullptr) << c.type;
    const auto component = entry->make();
    EXPECT_EQ(component->TypeName(), std::string("platform::") + c.type);
    FieldNames names;
    // DeclareFields reports its fields to the visitor it is given; this one just collects their
    // names.
    component->DeclareFields(names);
    EXPECT_EQ(names.names, c.fields) << c.type;
  }
}

}  // namespace
