/*
 * Walks a component's declared fields and gives each reference the name it was declared under,
 * descending into lists and nested records.
 */
#include "platform/core/Fields.h"

#include "platform/core/Component.h"

namespace platform {
namespace {

class ReferenceNamer final : public FieldVisitor {
 public:
  void Visit(const char* name, FieldRef field) override { Name(name, field); }

 private:
  void Name(const char* name, FieldRef& field) {
    if (auto* r = std::get_if<RefField>(&field.value)) {
      r->setName(r->ref, name);
    } else if (auto* l = std::get_if<ListField>(&field.value)) {
      for (std::size_t i = 0, n = l->size(l->list); i < n; ++i) {
        FieldRef element = l->element(l->list, i);
        // Each element takes the list's own name, without an index; an empty list names nothing.
        Name(name, element);
      }
    } else if (auto* rec = std::get_if<RecordField>(&field.value)) {
      // The record's fields come back through Visit under their own names; `name` is dropped.
      rec->declare(rec->record, *this);
    }
  }
};

}  // namespace

void NameReferenceFields(Component& component) {
  ReferenceNamer namer;
  component.DeclareFields(namer);
}

}  // namespace platform
