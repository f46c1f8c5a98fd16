/*
 * Checks what the immediate interface records when two components each draw a text field, once per
 * frame for three frames. Both fields end with the text "3" and the colour set in the first pass,
 * although the record holds the last pass alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/ImmediateInterface.h"
#include "support/EngineTest.h"

using platform::ImmediateInterface;

namespace {

// Draws a counter field each time the interface is drawn, and sets the content colour on its
// first pass only.
class CounterField : public platform::Script {
 public:
  int passes = 0;
  std::string returned;

 protected:
  void OnInterfaceDraw() override {
    auto& ui = ImmediateInterface::Current();
    // The count goes up here, before the text is built from it, so the first pass draws "1" and
    // the third "3".
    if (passes++ == 0) ui.SetContentColor({1.0f, 0.5f, 0.0f, 1.0f});
    returned = ui.TextField({20.0f, 250.0f, 200.0f, 50.0f}, std::to_string(passes), {36, true, platform::Color(1.0f)});
  }
};

using ImmediateInterfaceTest = EngineTest;

TEST_F(ImmediateInterfaceTest, EachInterfacePassRecordsWhatItDrewAndTheContentColourStaysSet) {
  Build([](platform::Engine& e) {
    e.CreateObject("A").AddComponent<CounterField>();
    e.CreateObject("B").AddComponent<CounterField>();
  });
  Frames(3);
  const auto drawn = engine.System<ImmediateInterface>().DrawnTextFields();
  ASSERT_EQ(drawn.size(), 2u);  // this pass only, not the earlier ones
  for (const auto& field : drawn) {
    EXPECT_EQ(field.text, "3");
    EXPECT_EQ(field.rect.x, 20.0f);
    EXPECT_EQ(field.rect.y, 250.0f);
    EXPECT_EQ(field.rect.width, 200.0f);
    EXPECT_EQ(field.rect.height, 50.0f);
    EXPECT_EQ(field.style.fontSize, 36);
    EXPECT_TRUE(field.style.bold);
    EXPECT_EQ(field.contentColor, platform::Color(1.0f, 0.5f, 0.0f, 1.0f));
  }
  // Either component will do, since both have drawn three times.
  EXPECT_EQ(engine.FindAnywhere<CounterField>()->returned, "3");
}

}  // namespace
