/*
 * Converts UTF-8 text to ICU's UTF-16 strings, applies upper-casing or collation for the device's
 * locale, and turns the result back into UTF-8 text or byte offsets. The locale is asked for on
 * each call, so a changed language setting takes effect at the next one.
 */
#include "platform/device/CultureText.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace platform {
namespace {

icu::Locale DeviceCulture() { return icu::Locale::createFromName(Device::SystemLocale().name.c_str()); }

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The UTF-8 length of the first `units` UTF-16 units of `text`.
std::size_t Utf8Offset(const icu::UnicodeString& text, int32_t units) {
  // ICU reports positions in UTF-16 units while callers index bytes, so the prefix is walked by
  // code point: the first two units of "aéb" give 1 + 2 = 3 bytes. A code point above U+FFFF takes
  // two units and four bytes.
  std::size_t bytes = 0;
  for (int32_t i = 0; i < units;) {
    const UChar32 c = text.char32At(i);
    bytes += static_cast<std::size_t>(U8_LENGTH(c));
    i += U16_LENGTH(c);
  }
  return bytes;
}

}  // namespace

std::string CultureText::ToUpper(std::string_view text) {
  std::string out;
  FromUtf8(text).toUpper(DeviceCulture()).toUTF8String(out);
  return out;
}

std::optional<std::size_t> CultureText::LastIndexOf(std::string_view text, std::string_view value) {
  if (value.empty() || text.empty()) return std::nullopt;
  const icu::UnicodeString haystack = FromUtf8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(DeviceCulture(), status));
  // StringSearch needs a rule-based collator. The cast pointer is only borrowed: the unique_ptr
  // keeps ownership and has to outlive the search below.
  auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
  if (U_FAILURE(status) || !rules) {
    Log::Error(std::string("Culture-aware search is unavailable: ") + u_errorName(status));
    return std::nullopt;
  }
  icu::StringSearch search(FromUtf8(value), haystack, rules, nullptr, status);
  const int32_t found = U_SUCCESS(status) ? search.last(status) : USEARCH_DONE;
  if (U_FAILURE(status) || found == USEARCH_DONE) return std::nullopt;
  return Utf8Offset(haystack, found);
}

std::size_t CultureText::CharacterLength(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  auto next = static_cast<int32_t>(offset);
  UChar32 c = 0;
  U8_NEXT(text.data(), next, static_cast<int32_t>(text.size()), c);
  return static_cast<std::size_t>(next) - offset;
}

}  // namespace platform
