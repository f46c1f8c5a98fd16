#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Script.h"
#include "platform/ui/UiText.h"

// A control hint such as "[E] - Take": each time it is enabled, the text behind the last divider
// is replaced by the localized text, so enabling it again gives the same label.
class DesktopControlsInfoTextElement : public platform::Script {
 public:
  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnEnabled() override;

 private:
  platform::UiText* TextComponent();

  std::string _itemName;
  std::string _divider;
  bool _addSpace = false;
  platform::Ref<platform::UiText> _text;
};
