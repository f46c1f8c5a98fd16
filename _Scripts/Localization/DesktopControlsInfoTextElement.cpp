/*
 * Rebuilds a control hint on each enabling: the label's own text up to the divider is kept, and
 * the item's localized text is put behind it. The label is both input and output, so the divider
 * has to stay in it for the next enabling to find the fixed part.
 */
#include "Localization/DesktopControlsInfoTextElement.h"

#include <optional>

#include "Localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/CultureText.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DesktopControlsInfoTextElement> registration(
    "DesktopControlsInfoTextElement", platform::Requires<platform::UiText>("UiText"));

namespace {

// The label up to and including the first character of the divider's last occurrence; empty
// when the divider does not occur (or is empty).
std::string FixedPart(const std::string& current, const std::string& divider) {
  const std::optional<std::size_t> at = platform::CultureText::LastIndexOf(current, divider);
  if (!at) return {};
  // With the label "[E] - Take" and the divider "-", the match is at 4 and its character is 1
  // long, so the first 5 characters, "[E] -", stay. A longer divider such as "- " also keeps only
  // its first character.
  return current.substr(0, *at + platform::CultureText::CharacterLength(current, *at));
}

}  // namespace

void DesktopControlsInfoTextElement::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_itemName", _itemName);
  f("_divider", _divider);
  f("_addSpace", _addSpace);
}

void DesktopControlsInfoTextElement::OnEnabled() {
  platform::UiText* label = TextComponent();
  if (!label) {
    platform::Log::Error("DesktopControlsInfoTextElement on " + Owner().Name() + " has no basic text element.");
    return;
  }
  std::string text = FixedPart(label->Text(), _divider);
  // Stands in for a space that the cut removed; it is added even when no divider was found.
  if (_addSpace) text += ' ';
  text += LocalizationManager::GetText(_itemName);
  label->SetText(std::move(text));
}

platform::UiText* DesktopControlsInfoTextElement::TextComponent() {
  if (!_text) _text = Owner().Find<platform::UiText>();
  return _text.Get();
}
