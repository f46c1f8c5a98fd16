/*
 * Checks how a missing scene part is reported when the player comes to need it. A parameter row
 * gives the parts to build, an action that provokes the use and two texts the error line has to
 * contain; one test body builds, acts, runs frames and reads the log. The action either presses a
 * key or calls the player from another component's per-frame hook, because the log names the
 * component whose hook is running. A separate test covers key polling at time scale 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Character/Character.h"
#include "platform/input/InputProbe.h"
#include "platform/input/Key.h"
#include "support/ObjectKinds.h"
#include "support/PlayerScene.h"

using platform::Key;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A scene that lacks something the player uses without a test: the first use writes one error
// line naming the component whose hook was running and the missing field, and the game goes on.
struct MissingPart {
  const char* what;
  PlayerParts parts;
  // Done inside the per-frame pass: a key press, or a call from another component's hook.
  std::function<void(PlayerScene&)> act;
  // Both texts are matched as substrings, so a row may give just a part such as "(UIManager)".
  const char* component;
  const char* field;
};

// GoogleTest prints parameters through this operator, so a failing row shows its description.
std::ostream& operator<<(std::ostream& out, const MissingPart& c) { return out << c.what; }

// The members are public because the actions of the rows reach them from outside the class. The
// TEST_F below shares this fixture but has no parameter, so GetParam must not be used in SetUp or
// the helpers.
class CharacterWiringTest : public PlayerScene, public ::testing::WithParamInterface<MissingPart> {
 public:
  Character* Player() { return character; }
  void Press(Key pressed) { Keys().ChangeKey(pressed, true); }
  // Runs `call` once from the per-frame hook of a component on "Pickable".
  void FromPickable(std::function<void()> call) {
    auto& caller = engine.CreateObject("Pickable").AddComponent<InputProbe>();
    // `caller` refers to the component itself, so the capture stays valid after this method
    // returns, for as long as the component lives. The hook is cleared before the call, which
    // keeps it to a single run over several frames.
    caller.onFrame = [&caller, call] {
      const auto once = call;  // clearing onFrame ends this lambda's captures
      caller.onFrame = nullptr;
      once();
    };
  }
  std::unique_ptr<ObjectData> key = MakeObjectKind("key");
};

TEST_P(CharacterWiringTest, IsLoggedNamingTheComponentAndTheField) {
  const MissingPart& c = GetParam();
  BuildPlayer({}, c.parts);
  c.act(*this);
  Frames(2);
  // ElementsAre with one matcher also demands exactly one line, so a second report within the two
  // frames fails here.
  EXPECT_THAT(ErrorLines(), ElementsAre(AllOf(HasSubstr(c.component), HasSubstr(c.field))));
  Frames(1);
  EXPECT_EQ(ErrorLines().size(), 1u) << "nothing keeps failing once the use is over";
}

auto OnPickable(std::function<void(CharacterWiringTest&)> call) {
  return [call](PlayerScene& s) {
    // MissingPart is declared before the fixture, so `act` takes a PlayerScene. The cast back
    // holds because the test body passes its own `*this`.
    auto& t = static_cast<CharacterWiringTest&>(s);
    t.FromPickable([&t, call] { call(t); });
  };
}

// The key goes down and is not released, so the row sees the use made by the press alone.
auto KeyPress(Key key) {
  return [key](PlayerScene& s) { static_cast<CharacterWiringTest&>(s).Press(key); };
}

// The first three rows expect the probe's name although the missing field is the player's, since
// the call runs inside the probe's hook. The Tab row keeps the default parts: a plain BuildPlayer
// already comes without an interface manager.
INSTANTIATE_TEST_SUITE_P(
    MissingPart, CharacterWiringTest,
    ::testing::Values(
        MissingPart{"model manager on pick-up", {.viewManager = false},
                    OnPickable([](CharacterWiringTest& test) { test.Player()->OnPickupObject(*test.key); }),
                    "InputProbe on 'Pickable'", "field '_viewManager' (ObjectsViewManager)"},
        MissingPart{"pick-up sound", {.pickupSound = false},
                    OnPickable([](CharacterWiringTest& test) { test.Player()->OnPickupObject(*test.key); }),
                    "InputProbe on 'Pickable'", "field '_pickupSoundPlayer' (SoundPlayer)"},
        MissingPart{"model manager on choosing", {.viewManager = false},
                    OnPickable([](CharacterWiringTest& test) { test.Player()->SetObjectInHands(*test.key); }),
                    "InputProbe on 'Pickable'", "field '_viewManager'"},
        MissingPart{"interaction controller, E", {.interaction = false}, KeyPress(Key::E), "Character on 'Player'",
                    "field '_intControl' (InteractiveController)"},
        MissingPart{"interface manager, Tab", {}, KeyPress(Key::Tab), "Character on 'Player'", "(UIManager)"},
        MissingPart{"light attack, Q", {.multitool = false}, KeyPress(Key::Q), "Character on 'Player'",
                    "field '_attackController' (LightAttackController)"},
        MissingPart{"scanner, R", {.multitool = false}, KeyPress(Key::R), "Character on 'Player'",
                    "field '_scannerController' (ScannerController)"}));

TEST_F(CharacterWiringTest, KeysArePolledAlsoWhileTheGameIsPaused) {
  BuildPlayer({}, {.multitool = false});
  engine.SetTimeScale(0.0f);
  // Press and release get a frame each, so both are seen and each adds its own error line.
  Keys().ChangeKey(Key::Q, true);
  Frames(1);
  Keys().ChangeKey(Key::Q, false);
  Frames(1);
  EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("'_attackController'"), HasSubstr("'_attackController'")))
      << "the press and the release each reach the light attack";
}

}  // namespace
