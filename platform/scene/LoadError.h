#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Where in a data file a problem lies; parts that do not apply stay empty.
struct DataLocation {
  std::string file;
  std::string object;
  std::string component;
  std::string field;    // a path into nested fields: "_lines[2].Delay"
  std::string position;  // a JSON pointer ("/objects/0/components/1/fields/_speed") or "line 3, column 14"
  std::string task = {};  // a behaviour-tree task: "Chase (Seek)"
};

// `text` as a message shows it: whole when short, else its first characters and "...", so that a
// huge value in a file cannot make a huge log line.
std::string ShortPrefix(std::string_view text);

// A data file (scene, template, asset, list) refused whole. The message is one line:
//   "<file>: object '<name>', component '<type>', task '<task>', field '<path>': <problem> (at <position>)"
// with the parts that do not apply left out, each part cut to a short prefix.
class LoadError : public std::runtime_error {
 public:
  LoadError(const DataLocation& where, const std::string& problem);
  const DataLocation& Where() const { return where_; }

 private:
  DataLocation where_;
};

}  // namespace platform
