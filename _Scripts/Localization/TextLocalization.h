#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

// Writes a localized text into the text element on its own object each time it is enabled.
class TextLocalization : public platform::Script {
 public:
  // The item's text in the device language, in capitals when asked for, into the basic text
  // element when the object has one, else into the rich one.
  void UpdateView();

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnEnabled() override;

 private:
  platform::UiText* TextComponent();
  platform::UiRichText* TmpText();

  std::string _itemName;
  bool _isUpperCase = false;
  platform::Ref<platform::UiText> _textUI;
  platform::Ref<platform::UiRichText> _tpmText;
};
