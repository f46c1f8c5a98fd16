#include "platform/scene/JsonDocument.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonNesting.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

// nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 14: <detail>".
LoadError SyntaxError(const std::string& file, const std::string& what) {
  static const std::string lead = "parse error at ";
  const std::size_t at = what.find(lead);
  const std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  if (colon == std::string::npos) return LoadError(DataLocation{file, {}, {}, {}, {}}, "not valid JSON: " + what);
  const std::string position = what.substr(at + lead.size(), colon - at - lead.size());
  return LoadError(DataLocation{file, {}, {}, {}, position},
                   "not valid JSON: " + ShortenLastRead(what.substr(colon + 2)));
}

// What a parsed document holds that the project's reading takes otherwise: a key written twice in
// one object, or nesting past the limit. One walk over the document finds either.
class DocumentCheck {
 public:
  enum class Finding { None, RepeatedKey, TooDeep };

  Finding Walk(simdjson::dom::element value, int depth = 1) {
    if (!value.is_array() && !value.is_object()) return Finding::None;
    if (depth > JsonNesting::kMaxDepth) return Finding::TooDeep;
    if (value.is_array()) {
      const simdjson::dom::array array = value.get_array().value_unsafe();
      for (const simdjson::dom::element element : array) {
        if (const Finding found = Walk(element, depth + 1); found != Finding::None) return found;
      }
    } else {
      const simdjson::dom::object object = value.get_object().value_unsafe();
      if (RepeatsAKey(object)) return Finding::RepeatedKey;
      for (const simdjson::dom::key_value_pair member : object) {
        if (const Finding found = Walk(member.value, depth + 1); found != Finding::None) return found;
      }
    }
    return Finding::None;
  }

 private:
  bool RepeatsAKey(const simdjson::dom::object& object) {
    if (object.size() <= 8) {  // most objects: fewer steps than sorting
      for (auto later = object.begin(); later != object.end(); ++later) {
        const std::string_view key = later.key();
        for (auto earlier = object.begin(); earlier != later; ++earlier) {
          if (earlier.key() == key) return true;
        }
      }
      return false;
    }
    keys_.clear();
    for (const simdjson::dom::key_value_pair member : object) keys_.push_back(member.key);
    std::sort(keys_.begin(), keys_.end());
    return std::adjacent_find(keys_.begin(), keys_.end()) != keys_.end();
  }

  std::vector<std::string_view> keys_;
};

LoadError TooDeep(std::string_view text, const std::string& file) {
  return LoadError(DataLocation{file, {}, {}, {}, JsonNesting::FirstTooDeep(text)}, JsonNesting::Problem());
}

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, const std::string& file) {
  JsonDocument document;
  document.parser_ = std::make_unique<simdjson::dom::parser>();
  simdjson::dom::element root;
  if (!document.parser_->parse(text.data(), text.size()).get(root)) {
    switch (DocumentCheck().Walk(root)) {
      case DocumentCheck::Finding::None:
        document.root_ = JsonValue(root);
        return document;
      case DocumentCheck::Finding::TooDeep:
        throw TooDeep(text, file);
      case DocumentCheck::Finding::RepeatedKey:
        break;
    }
  }
  // The rare text that reads differently (a refusal, a mark, a huge integer, a repeated key) goes
  // through the other reader, whose messages and reading it keeps; nesting is checked first, as
  // that reader would go as deep as the text does.
  if (!JsonNesting::FirstTooDeep(text).empty()) throw TooDeep(text, file);
  std::string normal;
  try {
    normal = nlohmann::ordered_json::parse(text).dump();
  } catch (const nlohmann::ordered_json::parse_error& e) {
    throw SyntaxError(file, e.what());
  } catch (const nlohmann::ordered_json::exception& e) {
    throw LoadError(DataLocation{file, {}, {}, {}, {}}, std::string("not valid JSON: ") + ShortPrefix(e.what()));
  }
  if (const auto error = document.parser_->parse(normal).get(root)) {
    throw LoadError(DataLocation{file, {}, {}, {}, {}},
                    std::string("not valid JSON: ") + simdjson::error_message(error));
  }
  document.root_ = JsonValue(root);
  return document;
}

}  // namespace platform
