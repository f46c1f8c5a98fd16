/*
 * Checks a label element that keeps the fixed front part of a text, such as a key hint, and
 * replaces what follows the divider with the localized text. MakeLabel builds a text and the
 * element beside it, and the first enable already rewrites the text. Since the element reads the
 * label's current text, its own output is the input of the next enable; the tests therefore switch
 * it off and on again to see whether the result holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Localization/DesktopControlsInfoTextElement.h"
#include "support/LocalizationScope.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Engine;
using platform::UiText;
using ::testing::ElementsAre;

namespace {

class DesktopControlsInfoTextElementTest : public EngineTest {
 protected:
  struct Label {
    DesktopControlsInfoTextElement* element = nullptr;
    UiText* text = nullptr;
  };

  // The old text and the three fields are set inside Build, because the first enable needs them
  // and its result is what the callers check first.
  Label MakeLabel(const std::string& current, const std::string& divider, bool addSpace,
                  const std::string& itemName = "Take") {
    Label label;
    Build([&](Engine& e) {
      platform::SceneObject& object = e.CreateObject("Hint");
      label.text = &object.AddComponent<UiText>();
      label.text->SetText(current);
      label.element = &object.AddComponent<DesktopControlsInfoTextElement>();
      SetField(*label.element, "_itemName", itemName);
      SetField(*label.element, "_divider", divider);
      SetField(*label.element, "_addSpace", addSpace);
    });
    return label;
  }

  // French is the starting language, so "Prendre" is expected unless a test changes it.
  LocalizationScope table{{TextItem("Take", "Take", "Взять", "Prendre", "", "", "", "", "", "")}, "fr_FR"};
};

TEST_F(DesktopControlsInfoTextElementTest, TheTextAfterTheLastDividerIsReplacedByTheLocalizedText) {
  struct Case {
    const char* current;
    const char* divider;
    bool addSpace;
    const char* shown;
    const char* shownAgain;  // after disabling and enabling once more
  };
  // In the first row the last "-" is at index 4, so "[E] -" stays, a space is added and then the
  // word. Where the divider does not occur, nothing of the old text is kept: "Open" becomes "
  // Prendre". The arrow row shows that a character of several bytes is kept whole.
  const Case cases[] = {
      {"[E] - Take", "-", true, "[E] - Prendre", "[E] - Prendre"},
      // Only the divider's first character stays, so a longer divider is used up by the first enable.
      {"[E] - Take", " - ", true, "[E]  Prendre", " Prendre"},
      {"[E]-[F]-Take", "-", true, "[E]-[F]- Prendre", "[E]-[F]- Prendre"},
      {"[E] → Take", "→", true, "[E] → Prendre", "[E] → Prendre"},
      {"Open", "-", true, " Prendre", " Prendre"},
      {"Open", "-", false, "Prendre", "Prendre"},
      {"[E]:", ":", false, "[E]:Prendre", "[E]:Prendre"},
      {"", "-", true, " Prendre", " Prendre"},
      {"[E] - Take", "", true, " Prendre", " Prendre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.current + "' divided by '" + c.divider + "'");
    const Label label = MakeLabel(c.current, c.divider, c.addSpace);
    EXPECT_EQ(label.text->Text(), c.shown);
    // The second enable works on the text the first one wrote.
    label.element->SetEnabled(false);
    label.element->SetEnabled(true);
    EXPECT_EQ(label.text->Text(), c.shownAgain);
  }
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(DesktopControlsInfoTextElementTest, ItActsOnlyWhenEnabled) {
  const Label label = MakeLabel("[E] - Take", "-", true);
  label.text->SetText("[Q] - Drop");
  // Neither the new language nor the passing frames touch the label; the hint set by hand stays
  // until the next enable.
  table.SetLanguage("ru_RU");
  Frames(2);
  EXPECT_EQ(label.text->Text(), "[Q] - Drop");
  label.element->SetEnabled(false);
  label.element->SetEnabled(true);
  EXPECT_EQ(label.text->Text(), "[Q] - Взять");
}

TEST_F(DesktopControlsInfoTextElementTest, AMissingItemShowsNaNAfterTheFixedPart) {
  const Label label = MakeLabel("[E] - Take", "-", true, "Nowhere");
  // The front part survives a failed lookup, and only the word is replaced by the fallback.
  EXPECT_EQ(label.text->Text(), "[E] - NaN");
  EXPECT_THAT(ErrorLines(), ElementsAre("Localization Item with name Nowhere not found!"));
}

TEST_F(DesktopControlsInfoTextElementTest, ALabelWithoutBasicTextGetsAnErrorLineNamingIt) {
  // The object gets no UiText, so the element has nothing to write to and logs the object's name.
  Build([](Engine& e) { e.CreateObject("Hint").AddComponent<DesktopControlsInfoTextElement>(); });
  EXPECT_THAT(ErrorLines(), ElementsAre("DesktopControlsInfoTextElement on Hint has no basic text element."));
}

}  // namespace
