/*
 * Finds a component's field by its declared name: FieldOf runs DeclareFields with a visitor that
 * keeps the match, and the result is empty when no name fits.
 */
#include "DeclaredFields.h"

#include <cstring>

namespace {

class FieldFinder final : public platform::FieldVisitor {
 public:
  explicit FieldFinder(const char* name) : name_(name) {}
  void Visit(const char* name, platform::FieldRef field) override {
    // The first match wins, so a field declared by a base class called first hides a later
    // namesake.
    if (!found && std::strcmp(name, name_) == 0) found = field;
  }
  std::optional<platform::FieldRef> found;

 private:
  const char* name_;
};

}  // namespace

std::optional<platform::FieldRef> FieldOf(platform::Component& component, const char* name) {
  FieldFinder finder(name);
  component.DeclareFields(finder);
  return finder.found;
}
