/*
 * Builds the one-line message of a load failure from its place and problem, and keeps the place
 * for whoever catches it. Compose joins the parts that are not empty and shortens each with
 * ShortPrefix; the problem goes in as given, so throwers shorten the values they quote.
 */
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

constexpr std::size_t kShownCharacters = 80;

std::string Compose(const DataLocation& where, const std::string& problem) {
  std::string text = ShortPrefix(where.file);
  std::string place;
  const auto add = [&place](const char* kind, const std::string& name) {
    if (name.empty()) return;
    place += place.empty() ? "" : ", ";
    place += std::string(kind) + " '" + ShortPrefix(name) + "'";
  };
  add("object", where.object);
  add("component", where.component);
  add("task", where.task);
  add("field", where.field);
  if (!place.empty()) text += ": " + place;
  text += ": " + problem;
  if (!where.position.empty()) text += " (at " + ShortPrefix(where.position) + ")";
  return text;
}

}  // namespace

std::string ShortPrefix(std::string_view text) {
  if (text.size() <= kShownCharacters) return std::string(text);
  // With a two-byte character at bytes 79 and 80, cut steps back from 80 to 79, dropping the
  // character whole.
  std::size_t cut = kShownCharacters;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
  return std::string(text.substr(0, cut)) + "...";
}

LoadError::LoadError(const DataLocation& where, const std::string& problem)
    : std::runtime_error(Compose(where, problem)), where_(where) {}

}  // namespace platform
