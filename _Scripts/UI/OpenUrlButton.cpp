/*
 * Holds an address from the scene or from SetUrl and checks it at each click, not when it is set,
 * so the value judged is the one handed to the device.
 */
#include "UI/OpenUrlButton.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<OpenUrlButton> registration("OpenUrlButton");

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test has to come first, because std::equal reads as many characters of the text as
  // the prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: std::tolower is undefined for most negative values, which a plain
           // char can hold.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// A web address with something after its scheme, and nothing a terminal or opener could misread.
bool IsWebAddress(std::string_view url) {
  const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
    return std::iscntrl(static_cast<unsigned char>(c)) != 0;
  });
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return controlFree;
  }
  return false;
}

}  // namespace

void OpenUrlButton::DeclareFields(platform::FieldVisitor& f) {
  MyButton::DeclareFields(f);
  f("_url", _url);
}

void OpenUrlButton::OnClick() {
  if (!IsWebAddress(_url)) {
    platform::Log::Error("OpenUrlButton on '" + Owner().Name() + "' refused to open '" + _url +
                         "': only http and https addresses are opened.");
    return;
  }
  platform::Device::OpenUrl(_url);
}
