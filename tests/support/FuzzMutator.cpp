/*
 * Damages a document by a few random edits, all drawn from one seeded generator. Mutate usually
 * parses the text, gathers pointers to all its values, changes one to three of them and prints the
 * result; one time in five it edits raw bytes instead. MutateBinary works on bytes alone and
 * favours the header. Each draw advances the generator, so a result depends on the seed and on the
 * calls made before it, and adding or reordering a draw changes what a seed produces.
 */
#include "support/FuzzMutator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

// The text must be valid JSON, or the parse throws. The result of a byte edit may no longer be
// valid, so it can't be relied on as input for another call.
std::string FuzzMutator::Mutate(const std::string& text) {
  if (Chance(5)) return MutateBytes(text);
  Json document = Json::parse(text);
  const int changes = 1 + Below(3);
  for (int i = 0; i < changes; ++i) {
    std::vector<Json*> nodes;  // gathered anew: a change may move the values it holds
    Collect(document, nodes);
    // The root is among the nodes, so the list is never empty and the whole document may be the
    // value replaced.
    MutateNode(*nodes[static_cast<std::size_t>(Below(static_cast<int>(nodes.size())))], nodes);
  }
  return document.dump(2);
}

// Header fields are where sizes and counts live, so a third of the changes land in the first 64
// bytes as a whole 32-bit value; the rest change, cut or repeat bytes anywhere.
std::string FuzzMutator::MutateBinary(std::string bytes) {
  if (bytes.size() < 8) return MutateBytes(std::move(bytes));
  switch (Below(3)) {
    case 0: {
      static const std::uint32_t fields[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0, 44, 65536};
      // The subtraction leaves room for four bytes: 8 bytes give offsets 0 to 4, and 64 or more
      // give 0 to 60, whose last write ends at byte 63.
      const auto at = static_cast<std::size_t>(Below(static_cast<int>(std::min<std::size_t>(bytes.size(), 64) - 3)));
      const std::uint32_t value = fields[Below(static_cast<int>(std::size(fields)))];
      // The offset need not be a multiple of four, so the value is copied bytewise rather than
      // stored through an integer pointer.
      std::memcpy(&bytes[at], &value, sizeof value);
      return bytes;
    }
    case 1:
      bytes[static_cast<std::size_t>(Below(static_cast<int>(bytes.size())))] = static_cast<char>(Below(256));
      return bytes;
    default:
      return MutateBytes(std::move(bytes));
  }
}

void FuzzMutator::Collect(Json& node, std::vector<Json*>& out) {
  out.push_back(&node);
  if (node.is_structured()) {
    for (Json& child : node) Collect(child, out);
  }
}

// Several values sit just past a type's range: 1e39 fits a double but not a float, 2147483648 is
// one more than a signed 32-bit integer holds, and 9223372036854775808 one more than a signed
// 64-bit one.
FuzzMutator::Json FuzzMutator::Extreme() {
  static const std::vector<Json> values = {Json(1e39),  Json(-1e39), Json(9223372036854775808ull), Json(-1),
                                           Json(0),     Json(1e-45), Json(2147483648ll),            Json(nullptr),
                                           Json(true),  Json(""),    Json(std::string(5000, 'x')),  Json::array(),
                                           Json::object()};
  return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
}

// Wraps from the inside out: two levels give [[1]].
FuzzMutator::Json FuzzMutator::Deep(int levels) {
  Json value = 1;
  for (int i = 0; i < levels; ++i) value = Json::array({value});
  return value;
}

// Not every draw changes something: dropping from a scalar or an empty list, or nudging a value
// that is no integer, leaves the node as it was.
void FuzzMutator::MutateNode(Json& node, const std::vector<Json*>& nodes) {
  switch (Below(6)) {
    case 0: {  // another value of the document, copied (not a structured one, which may hold this node)
      const Json other = *nodes[static_cast<std::size_t>(Below(static_cast<int>(nodes.size())))];
      if (!other.is_structured()) node = other;
      break;
    }
    case 1:
      node = Extreme();
      break;
    case 2:
      if (node.is_array() && !node.empty()) {
        node.erase(static_cast<std::size_t>(Below(static_cast<int>(node.size()))));
      } else if (node.is_object() && !node.empty()) {
        node.erase(std::next(node.begin(), Below(static_cast<int>(node.size()))).key());
      }
      break;
    case 3:
      if (node.is_array() && !node.empty()) {
        const Json doubled = node[static_cast<std::size_t>(Below(static_cast<int>(node.size())))];
        node.push_back(doubled);
      }
      break;
    case 4:
      node = Deep(Chance(2) ? 100 : 300);
      break;
    default:
      // One step up or down turns a valid count, index or id into a near miss.
      if (node.is_number_integer()) node = node.get<long long>() + (Chance(2) ? 1 : -1);
      break;
  }
}

// The text must not be empty, since a position is drawn from its length. Erase and substr stop at
// the end of the text, so at the last byte any drawn length covers just that byte.
std::string FuzzMutator::MutateBytes(std::string text) {
  const auto at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
  switch (Below(3)) {
    case 0:
      // 32 plus 0 to 94 stays within printable ASCII, 32 to 126.
      text[at] = static_cast<char>(32 + Below(95));
      break;
    case 1:
      text.erase(at, static_cast<std::size_t>(1 + Below(40)));
      break;
    default:
      text.insert(at, text.substr(at, static_cast<std::size_t>(1 + Below(200))));
      break;
  }
  return text;
}
