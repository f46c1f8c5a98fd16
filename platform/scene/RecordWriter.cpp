/*
 * Turns a record's declared fields into JSON text. WriteJsonFields hands a JsonWriter to the
 * declaration, which calls Visit once per declared field; Write then picks the WriteFrom overload
 * for the field's type. Lists and nested records come back through the same path, so they may nest
 * in each other.
 */
#include "platform/scene/RecordWriter.h"

#include <charconv>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

class JsonWriter final : public FieldVisitor {
 public:
  // Keeps a reference, so the JSON object must outlive the writer.
  explicit JsonWriter(Json& object) : object_(object) {}

  void Visit(const char* name, FieldRef field) override { object_[name] = Write(field); }

 private:
  template <class V>
  static Json Components(const V& v, int n) {
    Json array = Json::array();
    for (int i = 0; i < n; ++i) array.push_back(FloatToJson(v[i]));
    return array;
  }

  static Json Write(FieldRef& field) {
    return std::visit([](auto& source) { return WriteFrom(source); }, field.value);
  }

  static Json WriteFrom(const bool* v) { return *v; }
  static Json WriteFrom(const int* v) { return *v; }
  static Json WriteFrom(const std::uint32_t* v) { return *v; }
  static Json WriteFrom(const float* v) { return FloatToJson(*v); }
  static Json WriteFrom(const std::string* v) { return *v; }
  static Json WriteFrom(const Vector2* v) { return Components(*v, 2); }
  static Json WriteFrom(const Vector3* v) { return Components(*v, 3); }
  static Json WriteFrom(const Vector4* v) { return Components(*v, 4); }
  static Json WriteFrom(const Quaternion* q) { return Components(Vector4(q->x, q->y, q->z, q->w), 4); }
  static Json WriteFrom(const EnumField& e) { return e.get(e.value); }
  static Json WriteFrom(const RefField&) { return nullptr; }
  static Json WriteFrom(const ListField& l) {
    Json array = Json::array();
    for (std::size_t i = 0, n = l.size(l.list); i < n; ++i) {
      FieldRef element = l.element(l.list, i);
      array.push_back(Write(element));
    }
    return array;
  }
  // A second writer fills its own object, so the names of a nested record cannot clash with the
  // outer ones.
  static Json WriteFrom(const RecordField& r) {
    Json object = Json::object();
    JsonWriter nested(object);
    r.declare(r.record, nested);
    return object;
  }

  Json& object_;
};

}  // namespace

// Goes through text because widening the float directly would expose its rounding: 0.1f prints as
// "0.1", which is read back as the double nearest 0.1.
Json FloatToJson(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

std::string WriteJsonFields(const FieldDeclaration& declare) {
  Json document = Json::object();
  JsonWriter writer(document);
  declare(writer);
  // The replace handler puts a replacement character in place of invalid UTF-8, where the default
  // would throw.
  return document.dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
