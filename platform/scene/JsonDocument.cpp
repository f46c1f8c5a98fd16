#include "platform/scene/JsonDocument.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonNesting.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string PlainWords(simdjson::error_code error) {
  switch (error) {
    case simdjson::EMPTY: return "the text holds no value";
    case simdjson::UNCLOSED_STRING: return "a string is never closed";
    case simdjson::STRING_ERROR: return "a string holds a bad escape or a lone surrogate";
    case simdjson::UNESCAPED_CHARS: return "a string holds an unescaped control character";
    case simdjson::UTF8_ERROR: return "the text is not UTF-8";
    case simdjson::NUMBER_ERROR: return "a number is malformed, beyond the range of a double or an integer past 64 bits";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return "a word that is not true, false or null";
    case simdjson::TRAILING_CONTENT: return "something follows the document";
    default: return "a value, comma, colon, bracket or brace is missing or out of place";
  }
}

// Walks `value` as the document parser would, so that the on-demand reader stops where the text
// goes wrong; its location is then the error's.
simdjson::error_code WalkToFault(simdjson::ondemand::value value, int depth) {
  using Type = simdjson::ondemand::json_type;
  Type type{};
  if (const auto error = value.type().get(type)) return error;
  if ((type == Type::array || type == Type::object) && depth > JsonNesting::kMaxDepth) return simdjson::DEPTH_ERROR;
  switch (type) {
    case Type::array: {
      simdjson::ondemand::array array;
      if (const auto error = value.get_array().get(array)) return error;
      for (auto element : array) {
        simdjson::ondemand::value inner;
        if (const auto error = element.get(inner)) return error;
        if (const auto error = WalkToFault(inner, depth + 1)) return error;
      }
      return simdjson::SUCCESS;
    }
    case Type::object: {
      simdjson::ondemand::object object;
      if (const auto error = value.get_object().get(object)) return error;
      for (auto member : object) {
        std::string_view key;
        if (const auto error = member.unescaped_key().get(key)) return error;
        simdjson::ondemand::value inner;
        if (const auto error = member.value().get(inner)) return error;
        if (const auto error = WalkToFault(inner, depth + 1)) return error;
      }
      return simdjson::SUCCESS;
    }
    case Type::number: return value.get_number().error();
    case Type::string: return value.get_string().error();
    case Type::boolean: return value.get_bool().error();
    case Type::null: return value.is_null().error();
  }
  return simdjson::SUCCESS;
}

// Where simdjson's on-demand reader stops in text that the document parser refused, and why: it
// reads value by value, so its place is the fault's. `offset` is empty when it cannot say.
struct Fault {
  std::optional<std::size_t> offset;
  simdjson::error_code walked = simdjson::SUCCESS;  // SUCCESS: the document ended and more followed
};

Fault FindFault(std::string_view json) {
  const simdjson::padded_string padded(json);
  simdjson::ondemand::parser parser;
  simdjson::ondemand::document document;
  if (const auto error = parser.iterate(padded).get(document)) {
    // Found before any value is read: only these two have a place, the end of the text.
    if (error == simdjson::EMPTY || error == simdjson::UNCLOSED_STRING) return {json.size(), error};
    return {std::nullopt, error};
  }
  Fault fault;
  simdjson::ondemand::value root;
  fault.walked = document.get_value().get(root);
  if (!fault.walked) fault.walked = WalkToFault(root, 1);
  const char* at = nullptr;
  if (!document.current_location().get(at)) {
    fault.offset = static_cast<std::size_t>(at - padded.data());
  } else if (fault.walked) {
    fault.offset = json.size();  // it read past the end: the text stops short
  }
  return fault;
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

LoadError Refusal(const std::string& source, std::string_view text, std::size_t skipped, simdjson::error_code error) {
  const Fault fault = FindFault(text.substr(skipped));
  const std::string position = fault.offset ? LineAndColumn(text, *fault.offset + skipped) : std::string();
  // The document parser may meet a later fault first; the walk's nesting or trailing text is the
  // one its place belongs to.
  if (fault.walked == simdjson::DEPTH_ERROR) error = simdjson::DEPTH_ERROR;
  if (fault.walked == simdjson::SUCCESS && fault.offset) error = simdjson::TRAILING_CONTENT;
  const std::string problem =
      error == simdjson::DEPTH_ERROR ? JsonNesting::Problem() : "not valid JSON: " + PlainWords(error);
  return LoadError(DataLocation{source, {}, {}, {}, position}, problem);
}

// The first key written twice in one object, found in one walk over the document.
class RepeatSearch {
 public:
  // The JSON pointer of the repeat, built on the way back out, and its key.
  struct Found {
    std::string pointer;
    std::string key;
  };

  std::optional<Found> Walk(simdjson::dom::element value) {
    if (value.is_array()) {
      const simdjson::dom::array array = value.get_array().value_unsafe();
      std::size_t index = 0;
      for (const simdjson::dom::element element : array) {
        if (auto found = Walk(element)) return Within(std::move(*found), "/" + std::to_string(index));
        ++index;
      }
    } else if (value.is_object()) {
      const simdjson::dom::object object = value.get_object().value_unsafe();
      if (const auto key = RepeatedKey(object)) return Found{PointerStep(std::string(*key)), std::string(*key)};
      for (const simdjson::dom::key_value_pair member : object) {
        if (auto found = Walk(member.value)) return Within(std::move(*found), PointerStep(std::string(member.key)));
      }
    }
    return std::nullopt;
  }

 private:
  static Found Within(Found found, const std::string& step) {
    found.pointer.insert(0, step);
    return found;
  }

  std::optional<std::string_view> RepeatedKey(const simdjson::dom::object& object) {
    if (object.size() <= 8) {  // most objects: fewer steps than sorting
      for (auto later = object.begin(); later != object.end(); ++later) {
        const std::string_view key = later.key();
        for (auto earlier = object.begin(); earlier != later; ++earlier) {
          if (earlier.key() == key) return key;
        }
      }
      return std::nullopt;
    }
    keys_.clear();
    for (const simdjson::dom::key_value_pair member : object) keys_.push_back(member.key);
    std::sort(keys_.begin(), keys_.end());
    const auto repeat = std::adjacent_find(keys_.begin(), keys_.end());
    return repeat == keys_.end() ? std::nullopt : std::optional<std::string_view>(*repeat);
  }

  std::vector<std::string_view> keys_;
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, const std::string& source, RepeatedKeys repeats) {
  const std::size_t skipped = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::string_view json = text.substr(skipped);
  JsonDocument document;
  document.parser_ = std::make_unique<simdjson::dom::parser>();
  simdjson::dom::element root;
  simdjson::error_code error = document.parser_->allocate(std::max<std::size_t>(json.size(), 1), JsonNesting::kMaxDepth);
  if (!error) error = document.parser_->parse(json.data(), json.size()).get(root);
  if (error) throw Refusal(source, text, skipped, error);
  if (repeats == RepeatedKeys::RefusedByParse) {
    if (const auto found = RepeatSearch().Walk(root)) {
      throw LoadError(DataLocation{source, {}, {}, {}, found->pointer}, RepeatedKeyProblem(found->key));
    }
  }
  document.root_ = JsonValue(root);
  return document;
}

}  // namespace platform
