/*
 * Checks how on-screen controls and the desktop input are combined: TouchInput answers from both,
 * while Input answers for the keyboard and desktop axes alone. Tests change a control directly or
 * by its object's name through the Input system, run a frame so that the change takes effect, and
 * then read the answers. The fixture provides one control bound to a key and one bound to an axis
 * under a common parent. Tests disable, deactivate or destroy them to see what still counts, and
 * the last group covers how a binding is set and how bad names are reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/input/InputProbe.h"
#include "platform/input/OnScreenControl.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/EngineTest.h"

using platform::Engine;
using platform::Input;
using platform::InputAxis;
using platform::Key;
using platform::OnScreenControl;
using platform::SceneObject;
using platform::TouchInput;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The first section is public because the functions in the case tables are not members and reach
// the input and the controls through a reference to the fixture.
class TouchInputTest : public EngineTest {
 public:
  Input& input() { return engine.System<Input>(); }
  // Borrowed from the scene, like stick: once the object is destroyed, the pointer must not be
  // used.
  OnScreenControl* jump = nullptr;
  OnScreenControl* stick = nullptr;

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build([&](Engine& e) {
      probe = &e.CreateObject("Probe").AddComponent<InputProbe>();
      SceneObject& panel = e.CreateObject("Controls");
      jump = &AddControl(e, "Jump Button", "Space", &panel);
      stick = &AddControl(e, "Move Stick", "Horizontal", &panel);
    });
  }

  // The parent must not be null, as it is dereferenced at once. Checking the result of SetBinding
  // reports a mistyped binding here, rather than as a control that puzzlingly never answers.
  static OnScreenControl& AddControl(Engine& e, const char* name, const char* binding, SceneObject* parent) {
    auto& control = e.CreateObject(name, &parent->GetTransform()).AddComponent<OnScreenControl>();
    EXPECT_TRUE(control.SetBinding(binding));
    return control;
  }

  // What the per-frame hook sees of a key through the kit, frame by frame.
  std::vector<std::string> KitAnswers(Key key, const std::vector<std::function<void()>>& beforeFrames) {
    std::vector<std::string> seen;
    probe->onFrame = [&] {
      seen.push_back(KeyAnswer(TouchInput::KeyWentDown(key), TouchInput::KeyReleased(key), TouchInput::KeyHeld(key)));
    };
    // One function for each frame, run just before it, so the result has as many answers as there
    // are functions.
    for (const auto& before : beforeFrames) {
      before();
      Frames(1);
    }
    // The callback refers to the local list and the key parameter, so it has to be removed before
    // they go out of scope; a later frame would otherwise write to a dead vector.
    probe->onFrame = nullptr;
    return seen;
  }

  InputProbe* probe = nullptr;
};

// ------------------------------------------------------------------------------------- keys

struct PressCase {
  const char* name;
  // Presses (true) or releases (false) by one particular route, on the fixture it is given.
  std::function<void(TouchInputTest&, bool)> press;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class KitKeys : public TouchInputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(KitKeys, AnswerForTheOnScreenControlAndTheKeyboardAlike) {
  // Returns a function to be run later, before its frame, instead of pressing right away. It
  // copies down, because the outer call has ended by the time it runs.
  const auto press = [this](bool down) { return [this, down] { GetParam().press(*this, down); }; };
  const auto nothing = [] {};
  EXPECT_THAT(KitAnswers(Key::Space, {press(true), nothing, press(false), nothing}),
              ElementsAre("down held", "held", "up", "none"));
  // Both changes are made inside one function and so fall before the same frame. The sequence
  // above ended with a release, so this one starts with the key up.
  EXPECT_THAT(KitAnswers(Key::Space, {[&] {
                                        press(true)();
                                        press(false)();
                                      },
                                      nothing}),
              ElementsAre("down up", "none"));
}

// The keyboard, the control itself and the control found by name must give identical answers, so
// one test body serves all three.
INSTANTIATE_TEST_SUITE_P(
    TouchInput, KitKeys,
    ::testing::Values(
        PressCase{"Keyboard", [](TouchInputTest& fixture, bool down) { fixture.input().ChangeKey(Key::Space, down); }},
        PressCase{"ControlSetDirectly", [](TouchInputTest& fixture, bool down) { fixture.jump->SetPressed(down); }},
        PressCase{"ControlByName",
                  [](TouchInputTest& fixture, bool down) { fixture.input().SetControlPressed("Jump Button", down); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TouchInputTest, TheDesktopInputAnswersForTheKeyboardOnly) {
  jump->SetPressed(true);
  Frames(1);
  EXPECT_TRUE(TouchInput::KeyWentDown(Key::Space));
  EXPECT_FALSE(Input::KeyWentDown(Key::Space));
  EXPECT_FALSE(Input::KeyHeld(Key::Space));
  EXPECT_FALSE(TouchInput::KeyHeld(Key::E)) << "the control answers for its own key only";
}

TEST_F(TouchInputTest, BothSourcesCountTogether) {
  input().ChangeKey(Key::Space, true);
  Frames(1);
  // The key has been held since the frame before, so a new press in the next frame can come from
  // the control alone.
  jump->SetPressed(true);
  Frames(1);
  EXPECT_TRUE(TouchInput::KeyWentDown(Key::Space)) << "the control went down while the key was held";
  input().ChangeKey(Key::Space, false);
  Frames(1);
  // A release is reported for either source even while the other still holds the key. Code that
  // wants to know whether the key is fully up has to ask KeyHeld as well.
  EXPECT_TRUE(TouchInput::KeyReleased(Key::Space));
  EXPECT_TRUE(TouchInput::KeyHeld(Key::Space)) << "the control is still held";
}

struct InactiveCase {
  const char* name;
  std::function<void(TouchInputTest&)> makeInactive;
};

void PrintTo(const InactiveCase& c, std::ostream* os) { *os << c.name; }

class ControlNotCounting : public TouchInputTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(ControlNotCounting, IsIgnoredForKeysAndAxes) {
  // Done before the control and the stick are changed, so those changes reach controls that
  // already do not count.
  GetParam().makeInactive(*this);
  jump->SetPressed(true);
  stick->SetValue(0.75f);
  Frames(1);
  EXPECT_FALSE(TouchInput::KeyWentDown(Key::Space));
  EXPECT_FALSE(TouchInput::KeyHeld(Key::Space));
  // With the stick ignored, the desktop axis answers, and that was not moved: 0 rather than 0.75.
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Horizontal), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    TouchInput, ControlNotCounting,
    ::testing::Values(InactiveCase{"ObjectInactive",
                                   [](TouchInputTest& fixture) {
                                     fixture.jump->Owner().SetActive(false);
                                     fixture.stick->Owner().SetActive(false);
                                   }},
                      InactiveCase{"ParentInactive",
                                   [](TouchInputTest& fixture) {
                                     // Both controls share this parent, so switching it off once
                                     // silences both while their own objects keep their active
                                     // flags.
                                     fixture.jump->Owner().GetTransform().Parent()->Owner().SetActive(false);
                                   }},
                      InactiveCase{"Disabled",
                                   [](TouchInputTest& fixture) {
                                     // Here the objects stay active and just the components are
                                     // disabled.
                                     fixture.jump->SetEnabled(false);
                                     fixture.stick->SetEnabled(false);
                                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TouchInputTest, AControlEnabledAgainCountsWithTheStateItKept) {
  jump->SetEnabled(false);
  // The press is made and a frame runs while the control is disabled; its state moves on although
  // it does not count.
  jump->SetPressed(true);
  Frames(1);
  ASSERT_FALSE(TouchInput::KeyHeld(Key::Space));
  jump->SetEnabled(true);
  // No frame runs between enabling and asking, so whether a control is enabled is looked at when
  // the question is asked, not when the frame starts.
  EXPECT_TRUE(TouchInput::KeyHeld(Key::Space));
  EXPECT_TRUE(TouchInput::KeyWentDown(Key::Space)) << "still the frame in which it went down";
}

TEST_F(TouchInputTest, ADestroyedControlIsForgotten) {
  jump->SetPressed(true);
  Frames(1);
  platform::Destroy(jump->Owner());
  // Carries out the destruction without running a frame, so the answer below changes because the
  // control is gone and not because time passed.
  engine.FlushDestructions();
  EXPECT_FALSE(TouchInput::KeyHeld(Key::Space));
  // The one left is the stick.
  EXPECT_EQ(input().Controls().size(), 1u);
  Frames(1);
  input().SetControlPressed("Jump Button", false);
  EXPECT_THAT(ErrorLines(), ElementsAre("Input: no on-screen control named 'Jump Button' is bound to a key."));
}

// ------------------------------------------------------------------------------------- axes

TEST_F(TouchInputTest, AStickValueOtherThanZeroWinsOverTheDesktopAxis) {
  input().SetRawAxis(InputAxis::Horizontal, 1.0f);
  Frames(1, 0.1f);
  EXPECT_NEAR(TouchInput::Axis(InputAxis::Horizontal), 0.3f, 1e-5f) << "stick at zero: the smoothed desktop axis";

  input().SetControlValue("Move Stick", InputAxis::Horizontal, -0.5f);
  Frames(1, 0.1f);
  // Compared with the exact value: the stick is not smoothed, while the desktop axis below has
  // moved from 0.3 to 0.6.
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Horizontal), -0.5f);
  EXPECT_NEAR(Input::Axis(InputAxis::Horizontal), 0.6f, 1e-5f) << "the desktop axis does not see the stick";
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Vertical), 0.0f) << "the stick feeds its own axis only";

  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Horizontal), -0.5f) << "the stick's value holds";

  // At zero the stick gives way again. The desktop axis kept moving underneath, through 0.3, 0.6
  // and 0.9, and its fourth step stops at the raw value 1.0.
  stick->SetValue(0.0f);
  Frames(1, 0.1f);
  EXPECT_NEAR(TouchInput::Axis(InputAxis::Horizontal), 1.0f, 1e-5f);
}

TEST_F(TouchInputTest, TheFirstStickOtherThanZeroAnswersInCreationOrder) {
  auto& second = AddControl(engine, "Look Pad", "Horizontal", &stick->Owner());
  // The first stick is still at zero and is passed over, so the later one answers with 0.8.
  second.SetValue(0.8f);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Horizontal), 0.8f);
  // Now the first stick answers although 0.25 is smaller than 0.8: values are neither added nor
  // compared in size.
  stick->SetValue(0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::Axis(InputAxis::Horizontal), 0.25f);
}

TEST_F(TouchInputTest, AStickValueSetDuringAFrameShowsInTheNext) {
  std::vector<float> seen;
  probe->onFrame = [&] {
    seen.push_back(TouchInput::Axis(InputAxis::Horizontal));
    // Set after the read above. The after-frame hook of the same frame still sees 0, so a stick's
    // value is fixed for the whole frame.
    stick->SetValue(0.5f);
  };
  probe->onAfterFrame = [&] { seen.push_back(TouchInput::Axis(InputAxis::Horizontal)); };
  Frames(2);
  // Two values per frame, the per-frame hook's before the after-frame hook's.
  EXPECT_THAT(seen, ElementsAre(0.0f, 0.0f, 0.5f, 0.5f));
}

// --------------------------------------------------------------------------------- bindings

TEST_F(TouchInputTest, ABindingComesFromSceneDataByName) {
  const auto* entry = platform::ComponentRegistry::Instance().Get("OnScreenControl");
  ASSERT_NE(entry, nullptr);
  // Makes a component that is not attached to an object yet, so that its field can be filled in
  // first, without calling SetBinding.
  auto control = entry->make();
  std::string* binding = nullptr;
  // Picks out the field called "binding" and hands back a pointer to the component's own string.
  // If the field held another type, std::get would throw.
  struct Finder : platform::FieldVisitor {
    std::string** out;
    void Visit(const char* name, platform::FieldRef field) override {
      if (std::string(name) == "binding") *out = std::get<std::string*>(field.value);
    }
  } finder;
  // Must be set before DeclareFields, because Visit writes through it.
  finder.out = &binding;
  control->DeclareFields(finder);
  ASSERT_NE(binding, nullptr);
  *binding = "Tab";
  // The binding text was written before this point, so the attached control has its key without a
  // SetBinding call. The cast relies on the registry entry making an OnScreenControl.
  auto& attached = static_cast<OnScreenControl&>(engine.CreateObject("Inventory Button").Attach(std::move(control)));
  EXPECT_EQ(attached.BoundKey(), Key::Tab);
  attached.SetPressed(true);
  Frames(1);
  EXPECT_TRUE(TouchInput::KeyWentDown(Key::Tab));
}

TEST_F(TouchInputTest, AnUnknownBindingIsLoggedAndAnswersForNothing) {
  auto& control = engine.CreateObject("Broken").AddComponent<OnScreenControl>();
  EXPECT_THAT(ErrorLines(), IsEmpty()) << "no binding yet is not an error";
  // On an attached control the return value is the sole report of a bad name: the log checked
  // below holds no line for "Broken".
  EXPECT_FALSE(control.SetBinding("Jump"));
  EXPECT_EQ(control.BoundKey(), std::nullopt);
  EXPECT_EQ(control.BoundAxis(), std::nullopt);

  auto made = platform::ComponentRegistry::Instance().Get("OnScreenControl")->make();
  auto& scene = static_cast<OnScreenControl&>(*made);
  // Set before the component has an object. The logged line names 'Bad Button', so it can be
  // written no earlier than Attach.
  scene.SetBinding("Spacebar");
  engine.CreateObject("Bad Button").Attach(std::move(made));
  EXPECT_THAT(ErrorLines(),
              ElementsAre("On-screen control on 'Bad Button': \"Spacebar\" names no key or axis; the control "
                          "answers for nothing."));
  scene.SetPressed(true);
  Frames(1);
  // Asks for all keys, since a pressed control without a valid binding must not show up under
  // another key either.
  for (std::size_t i = 0; i < platform::kKeyCount; ++i) EXPECT_FALSE(TouchInput::KeyHeld(static_cast<Key>(i)));
}

TEST_F(TouchInputTest, ANameMatchingNoControlOfThatKindIsLogged) {
  // The object exists, but it is bound to an axis. Object name and kind of binding both have to
  // match.
  input().SetControlPressed("Move Stick", true);
  input().SetControlValue("Jump Button", InputAxis::Horizontal, 1.0f);
  // For axis values the axis has to match as well: this stick is bound to Horizontal.
  input().SetControlValue("Move Stick", InputAxis::Vertical, 1.0f);
  EXPECT_THAT(ErrorLines(),
              ElementsAre("Input: no on-screen control named 'Move Stick' is bound to a key.",
                          "Input: no on-screen control named 'Jump Button' is bound to the axis \"Horizontal\".",
                          "Input: no on-screen control named 'Move Stick' is bound to the axis \"Vertical\"."));
}

}  // namespace
