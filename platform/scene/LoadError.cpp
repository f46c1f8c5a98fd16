#include "platform/scene/LoadError.h"

namespace platform {
namespace {

std::string Compose(const DataLocation& where, const std::string& problem) {
  std::string text = where.file;
  std::string place;
  const auto add = [&place](const char* kind, const std::string& name) {
    if (name.empty()) return;
    place += place.empty() ? "" : ", ";
    place += std::string(kind) + " '" + name + "'";
  };
  add("object", where.object);
  add("component", where.component);
  add("task", where.task);
  add("field", where.field);
  if (!place.empty()) text += ": " + place;
  text += ": " + problem;
  if (!where.position.empty()) text += " (at " + where.position + ")";
  return text;
}

}  // namespace

LoadError::LoadError(const DataLocation& where, const std::string& problem)
    : std::runtime_error(Compose(where, problem)), where_(where) {}

}  // namespace platform
