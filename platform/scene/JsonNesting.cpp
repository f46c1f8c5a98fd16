/*
 * Scans raw text once, tracking bracket depth, strings and line starts, to find where nesting
 * first passes the limit.
 */
#include "platform/scene/JsonNesting.h"

namespace platform {

std::string JsonNesting::FirstTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // An escaped character cannot end the string, so the quote in \" is skipped.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        // Columns count bytes from 1: 129 opening brackets on one line report column 129.
        return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace platform
