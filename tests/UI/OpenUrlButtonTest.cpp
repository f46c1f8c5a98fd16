/*
 * Presses a button that carries an OpenUrlButton and checks which addresses reach the browser. The
 * fixture installs a headless browser in the device, which records requests instead of opening
 * them, and puts button and opener on one scene object. The tests run a frame before the presses
 * that should count. An accepted address appears in the request list exactly as given; a refused
 * one leaves the list empty and logs one error line with the address and the object's name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UI/OpenUrlButton.h"
#include "platform/device/Device.h"
#include "platform/device/HeadlessBrowser.h"
#include "platform/ui/UiButton.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class OpenUrlButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto headless = std::make_unique<platform::HeadlessBrowser>();
    // The raw pointer is taken before the move, because the device then holds the browser and the
    // tests still have to read its requests.
    browser = headless.get();
    platform::Device::SetBrowser(std::move(headless));
  }
  void TearDown() override {
    // The base teardown runs while the headless browser is still installed. Once the device's
    // browser is replaced below, the pointer in the fixture must not be used.
    EngineTest::TearDown();
    platform::Device::SetBrowser(nullptr);
  }

  void BuildButton(const std::string& url) {
    Build([&](platform::Engine& e) {
      auto& object = e.CreateObject("Site Link");
      button = &object.AddComponent<platform::UiButton>();
      opener = &object.AddComponent<OpenUrlButton>();
      // Writing the field directly puts the address in place before the component's first frame,
      // without going through SetUrl.
      SetField(*opener, "_url", url);
    });
  }

  platform::HeadlessBrowser* browser = nullptr;
  platform::UiButton* button = nullptr;
  OpenUrlButton* opener = nullptr;
};

// The click is taken from the button's first frame on, once per click.
TEST_F(OpenUrlButtonTest, EachClickFromTheFirstFrameOnOpensTheAddressOnce) {
  BuildButton("https://example.org/game");
  // This press comes before the first frame and is dropped, not queued: the list checked after two
  // later presses holds exactly two entries.
  button->Press();
  EXPECT_THAT(browser->Requests(), IsEmpty());
  Frames(1);
  button->Press();
  button->Press();
  EXPECT_THAT(browser->Requests(), ElementsAre("https://example.org/game", "https://example.org/game"));
  // A new address counts from the very next press, with no frame in between.
  opener->SetUrl("http://example.org/other");
  button->Press();
  EXPECT_EQ(browser->Requests().back(), "http://example.org/other");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

struct UrlCase {
  const char* url;
  bool opened;
};

class OpenUrlButtonAddressTest : public OpenUrlButtonTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrlButtonAddressTest, OnlyWebAddressesAreOpened) {
  const UrlCase& c = GetParam();
  BuildButton(c.url);
  Frames(1);
  button->Press();
  if (c.opened) {
    EXPECT_THAT(browser->Requests(), ElementsAre(c.url));
    EXPECT_THAT(ErrorLines(), IsEmpty());
  } else {
    EXPECT_THAT(browser->Requests(), IsEmpty());
    // This has to be an ASSERT, since the checks below index the first line.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_THAT(ErrorLines()[0], HasSubstr("refused to open '" + std::string(c.url) + "'"));
    EXPECT_THAT(ErrorLines()[0], HasSubstr("Site Link"));
  }
}

// The scheme is matched without regard to case, and a blank or shell characters inside the address
// pass through unchanged. Refused are a scheme with nothing after it, other or missing schemes, a
// blank or dash in front, and a line break anywhere in the text.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlButtonAddressTest,
                         ::testing::Values(UrlCase{"https://example.org/game?a=1&b=2", true},
                                           UrlCase{"http://example.org", true},
                                           UrlCase{"HTTPS://EXAMPLE.ORG/", true},
                                           UrlCase{"https://example.org/a b;rm -rf ~", true},
                                           UrlCase{"", false},
                                           UrlCase{"https://", false},
                                           UrlCase{"example.org", false},
                                           UrlCase{"ftp://example.org/file", false},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{" https://example.org", false},
                                           UrlCase{"-https://example.org", false},
                                           UrlCase{"httpsx://example.org", false},
                                           UrlCase{"https://example.org/\nnext", false}));

}  // namespace
