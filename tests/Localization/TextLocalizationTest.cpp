/*
 * Checks a component that writes a localized text into a text element on its own object. Each test
 * builds a label with a chosen set of elements on top of a one-item table, lets the scene start
 * enable the component, and reads the element back. The language has to be set before the
 * component is enabled, because a later change does not reach the label by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/LocalizationScope.h"
#include "Localization/TextLocalization.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using platform::Engine;
using platform::UiRichText;
using platform::UiText;
using ::testing::ElementsAre;

namespace {

class TextLocalizationTest : public EngineTest {
 protected:
  // The pointers do not own anything, and an element that was not asked for stays null.
  struct Label {
    TextLocalization* localization = nullptr;
    UiText* basic = nullptr;
    UiRichText* rich = nullptr;
  };

  // A label object with the chosen text elements, then the component (enabled when the scene starts).
  Label MakeLabel(const std::string& itemName, bool upperCase, bool withBasic, bool withRich) {
    Label label;
    Build([&](Engine& e) {
      platform::SceneObject& object = e.CreateObject("Label");
      if (withBasic) label.basic = &object.AddComponent<UiText>();
      if (withRich) label.rich = &object.AddComponent<UiRichText>();
      // The marker "before" lets a test tell an element that was written from one that was left
      // alone.
      if (label.basic) label.basic->SetText("before");
      if (label.rich) label.rich->SetText("before");
      label.localization = &object.AddComponent<TextLocalization>();
      // The fields are set inside the build step, so they are in place when the component is first
      // enabled.
      SetField(*label.localization, "_itemName", itemName);
      SetField(*label.localization, "_isUpperCase", upperCase);
    });
    return label;
  }

  LocalizationScope table{{TextItem("Hint", "light it", "зажги", "allume", "", "", "", "", "", "ışık iç")}};
};

TEST_F(TextLocalizationTest, EnablingWritesTheTextInTheDeviceLanguageInCapitalsByItsCultureWhenAsked) {
  struct Case {
    const char* locale;
    bool upperCase;
    const char* shown;
  };
  // The Turkish rows show why capitals depend on the language: there i becomes İ and ı becomes I,
  // while in the English row i becomes a plain I.
  const Case cases[] = {{"en_US", false, "light it"}, {"en_US", true, "LIGHT IT"}, {"ru_RU", true, "ЗАЖГИ"},
                        {"tr_TR", false, "ışık iç"},  {"tr_TR", true, "IŞIK İÇ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.upperCase ? " upper" : ""));
    table.SetLanguage(c.locale);
    // A new label is needed for each case, as the text is written on enabling.
    const Label label = MakeLabel("Hint", c.upperCase, true, false);
    EXPECT_EQ(label.basic->Text(), c.shown);
  }
}

TEST_F(TextLocalizationTest, OnlyTheBasicTextIsWrittenWhenBothExistAndTheRichOneWhenItIsAlone) {
  const Label both = MakeLabel("Hint", true, true, true);
  EXPECT_EQ(both.basic->Text(), "LIGHT IT");
  EXPECT_EQ(both.rich->Text(), "before");
  const Label richOnly = MakeLabel("Hint", false, false, true);
  EXPECT_EQ(richOnly.rich->Text(), "light it");
}

TEST_F(TextLocalizationTest, TheTextIsWrittenAtEachEnableAndAtNoOtherTime) {
  const Label label = MakeLabel("Hint", false, true, false);
  label.basic->SetText("changed");
  table.SetLanguage("fr_FR");
  // Neither the new language nor passing frames may overwrite "changed"; switching the component
  // off and on does.
  Frames(3);
  EXPECT_EQ(label.basic->Text(), "changed");
  label.localization->SetEnabled(false);
  label.localization->SetEnabled(true);
  EXPECT_EQ(label.basic->Text(), "allume");
}

TEST_F(TextLocalizationTest, ADestroyedCachedTextIsLookedUpAgain) {
  const Label label = MakeLabel("Hint", false, true, true);
  engine.Destroy(*label.basic);
  // Destroy is completed by the flush. Afterwards the component's remembered basic text is gone,
  // and UpdateView must find the rich one instead of writing through the old reference.
  engine.FlushDestructions();
  label.localization->UpdateView();
  EXPECT_EQ(label.rich->Text(), "light it");
}

TEST_F(TextLocalizationTest, AMissingItemShowsNaNWithTheTablesErrorLine) {
  const Label label = MakeLabel("Nowhere", true, true, false);
  // The marker "NaN" goes through the same upper-casing as a real text.
  EXPECT_EQ(label.basic->Text(), "NAN");
  EXPECT_THAT(ErrorLines(), ElementsAre("Localization Item with name Nowhere not found!"));
}

TEST_F(TextLocalizationTest, ALabelWithoutTextElementGetsAnErrorLineNamingIt) {
  // The item exists, so the missing element is the sole error expected.
  MakeLabel("Hint", false, false, false);
  EXPECT_THAT(ErrorLines(), ElementsAre("TextLocalization on Label has no basic or rich text element."));
}

}  // namespace
