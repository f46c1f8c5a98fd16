/*
 * Converts declared fields to JSON text and back, through two visitors run by the same kind of
 * declaration. ReadJsonFields checks nesting, parses, then lets JsonReader match members by name;
 * WriteJsonFields lets JsonWriter build an object and dumps it. Problems in the text come back as
 * a message, with "" for success, and are not thrown. All nested readers share one error string,
 * and its being non-empty stops further reading. Members that no field declares are ignored, and
 * fields without a member keep their values.
 */
#include "platform/scene/JsonRecords.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

#include "platform/scene/JsonNesting.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

const char* KindOf(const Json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  return "an object";
}

template <class V>
constexpr int ComponentCount() {
  return V::length();
}

class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const Json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  void Visit(const char* name, FieldRef field) override {
    // The first problem stands: later fields are neither read nor allowed to replace the message.
    // Fields read earlier keep their new values.
    if (!error_.empty()) return;
    const auto member = object_.find(name);
    if (member == object_.end()) return;
    Read(*member, field, path_.empty() ? std::string(name) : path_ + "." + name);
  }

 private:
  void Wrong(const std::string& path, const Json& value, const char* expected) {
    error_ = "member '" + path + "' is " + KindOf(value) + ", expected " + expected;
  }

  template <class Integer>
  void ReadInteger(const Json& value, Integer& out, const std::string& path) {
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and a huge one would not survive the int64 conversion. 3000000000 fits a uint32 but not an
    // int; -1 fits only the int. A number with a fraction part fits neither.
    const bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= std::numeric_limits<Integer>::max()
                      : value.is_number_integer() ? value.get<std::int64_t>() >= std::numeric_limits<Integer>::min() &&
                                                        value.get<std::int64_t>() <= std::numeric_limits<Integer>::max()
                                                  : false;
    if (!fits) return Wrong(path, value, std::is_signed_v<Integer> ? "an integer" : "a non-negative integer");
    out = value.get<Integer>();
  }

  template <class V>
  void ReadComponents(const Json& value, V& out, const std::string& path) {
    constexpr int n = ComponentCount<V>();
    // All elements are checked before the first is stored, so a bad array leaves the vector
    // unchanged.
    const bool fits = value.is_array() && value.size() == static_cast<std::size_t>(n) &&
                      std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); });
    if (!fits) {
      error_ = "member '" + path + "' is " + KindOf(value) + ", expected an array of " + std::to_string(n) + " numbers";
      return;
    }
    for (int i = 0; i < n; ++i) out[i] = value[static_cast<std::size_t>(i)].get<float>();
  }

  void Read(const Json& value, FieldRef& field, const std::string& path) {
    std::visit([&](auto& target) { ReadInto(value, target, path); }, field.value);
  }

  void ReadInto(const Json& value, bool* out, const std::string& path) {
    if (!value.is_boolean()) return Wrong(path, value, "a boolean");
    *out = value.get<bool>();
  }
  void ReadInto(const Json& value, int* out, const std::string& path) { ReadInteger(value, *out, path); }
  void ReadInto(const Json& value, std::uint32_t* out, const std::string& path) { ReadInteger(value, *out, path); }
  void ReadInto(const Json& value, float* out, const std::string& path) {
    if (!value.is_number()) return Wrong(path, value, "a number");
    *out = value.get<float>();
  }
  void ReadInto(const Json& value, std::string* out, const std::string& path) {
    if (!value.is_string()) return Wrong(path, value, "a string");
    *out = value.get<std::string>();
  }
  void ReadInto(const Json& value, Vector2* out, const std::string& path) { ReadComponents(value, *out, path); }
  void ReadInto(const Json& value, Vector3* out, const std::string& path) { ReadComponents(value, *out, path); }
  void ReadInto(const Json& value, Vector4* out, const std::string& path) { ReadComponents(value, *out, path); }
  void ReadInto(const Json& value, Quaternion* out, const std::string& path) {
    // Read into a temporary in the data's x, y, z, w order, then passed with w first, as the
    // constructor wants. A failed read leaves the quaternion alone.
    Vector4 xyzw;
    ReadComponents(value, xyzw, path);
    if (error_.empty()) *out = Quaternion(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
  }
  void ReadInto(const Json& value, EnumField& e, const std::string& path) {
    int v = 0;
    ReadInteger(value, v, path);
    // After a failed read v is still 0, which must not reach the enum.
    if (error_.empty()) e.set(e.value, v);
  }
  void ReadInto(const Json& value, RefField& r, const std::string& path) {
    // JsonWriter writes null for a reference, so reading written text back clears the field.
    if (!value.is_null()) return Wrong(path, value, "null (a reference is not kept in text)");
    r.assign(r.ref, nullptr);
  }
  void ReadInto(const Json& value, ListField& l, const std::string& path) {
    if (!value.is_array()) return Wrong(path, value, "an array");
    l.resize(l.list, value.size());
    // The list already has its new size here. An error in element 2 ends the loop with elements 0
    // and 1 read and the rest not taken from the text.
    for (std::size_t i = 0; i < value.size() && error_.empty(); ++i) {
      FieldRef element = l.element(l.list, i);
      Read(value[i], element, path + "[" + std::to_string(i) + "]");
    }
  }
  void ReadInto(const Json& value, RecordField& r, const std::string& path) {
    if (!value.is_object()) return Wrong(path, value, "an object");
    // Passing error_ on lets a failure inside the record stop the outer reader too, and the path
    // makes its member show as "outer.inner".
    JsonReader nested(value, path, error_);
    r.declare(r.record, nested);
  }

  const Json& object_;
  std::string path_;
  std::string& error_;
};

class JsonWriter final : public FieldVisitor {
 public:
  explicit JsonWriter(Json& object) : object_(object) {}

  // An ordered_json object keeps insertion order, so members appear in the text in the order the
  // fields are declared.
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
  // Copied to x, y, z, w explicitly, so the text matches the order JsonReader expects whatever the
  // quaternion's own layout.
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
  static Json WriteFrom(const RecordField& r) {
    Json object = Json::object();
    JsonWriter nested(object);
    // nested writes straight into the local object, which is returned once the declaration has
    // run.
    r.declare(r.record, nested);
    return object;
  }

  Json& object_;
};

}  // namespace

// Widening 0.1f directly would print as 0.10000000149011612. Writing the shortest float text,
// "0.1", and parsing that as a double prints as 0.1 and still reads back as the same float.
// Infinity and NaN pass through here, but dump writes them as null.
Json FloatToJson(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

std::string ReadJsonFields(std::string_view text, const FieldDeclaration& declare) {
  // Checked on the raw text before parsing, so no deeply nested value is ever built or walked.
  if (const std::string at = JsonNesting::FirstTooDeep(text); !at.empty()) {
    return JsonNesting::Problem() + " (at " + at + ")";
  }
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& e) {
    return std::string("not JSON: ") + ShortenLastRead(e.what());
  }
  if (!document.is_object()) return std::string("the document is ") + KindOf(document) + ", expected an object";
  std::string error;
  // The reader holds references to document and error, so both must outlive the declare call.
  JsonReader reader(document, "", error);
  declare(reader);
  return error;
}

std::string WriteJsonFields(const FieldDeclaration& declare) {
  Json document = Json::object();
  JsonWriter writer(document);
  declare(writer);
  // Indents by four spaces; the replace handler puts U+FFFD in place of invalid UTF-8, where the
  // default would throw.
  return document.dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
