#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// Readable name of a type ("platform::Transform", "MoveAction"), for log lines and errors.
std::string Demangle(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
  static const std::string name = Demangle(typeid(T));
  return name;
}

}  // namespace platform
