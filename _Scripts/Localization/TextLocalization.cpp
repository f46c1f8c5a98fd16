/*
 * Fills a text element with a localized text whenever the component is enabled. UpdateView fetches
 * the text, capitalizes it if asked and hands it to the basic or the rich element; the two finders
 * keep what they found for later calls.
 */
#include "Localization/TextLocalization.h"

#include "Localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/CultureText.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<TextLocalization> registration(
    "TextLocalization", platform::Requires<platform::UiTextBase>("UiText or UiRichText"));

void TextLocalization::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_itemName", _itemName);
  f("_isUpperCase", _isUpperCase);
}

void TextLocalization::OnEnabled() { UpdateView(); }

void TextLocalization::UpdateView() {
  std::string text = LocalizationManager::GetText(_itemName);
  // Applies to the fallback as well: an unknown item shows as "NAN" instead of "NaN".
  if (_isUpperCase) text = platform::CultureText::ToUpper(text);
  if (platform::UiText* basic = TextComponent()) {
    basic->SetText(std::move(text));
  } else if (platform::UiRichText* rich = TmpText()) {
    rich->SetText(std::move(text));
  } else {
    platform::Log::Error("TextLocalization on " + Owner().Name() + " has no basic or rich text element.");
  }
}

platform::UiText* TextLocalization::TextComponent() {
  // A search that finds nothing is repeated at the next call, so on an object with only a rich
  // element each update looks for the basic one again.
  if (!_textUI) _textUI = Owner().Find<platform::UiText>();
  return _textUI.Get();
}

platform::UiRichText* TextLocalization::TmpText() {
  if (!_tpmText) _tpmText = Owner().Find<platform::UiRichText>();
  return _tpmText.Get();
}
