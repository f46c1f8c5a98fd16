#pragma once

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Script.h"
#include "platform/core/Transform.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/EngineTest.h"

// Component and asset kinds registered for the scene-file tests. Each declares fields of every
// kind that scene data can hold.

// An asset read from a JSON file of its fields.
class TestItem : public platform::Object {
 public:
  std::string Id;
  float Weight = 0.0f;
  platform::Ref<TestItem> _next;

  void DeclareFields(platform::FieldVisitor& f) {
    f("Id", Id);
    f("Weight", Weight);
    f("_next", _next);
  }
};

// An asset kind made by its own loader: the file's text, whatever it holds. A note whose text is
// "see <path>" loads that note too.
class TestNote : public platform::Object {
 public:
  explicit TestNote(std::string contents) : text(std::move(contents)) {}
  std::string text;
  const TestNote* seeAlso = nullptr;
};

enum class TestMode { Idle = 0, Walk = 1, Run = 2 };

class TestMover;

struct TestEntry {
  float _delay = 0.0f;
  platform::Ref<TestMover> _who;

  void DeclareFields(platform::FieldVisitor& f) {
    f("_delay", _delay);
    f("_who", _who);
  }
};

class TestMover : public platform::Script {
 public:
  // Where creation hooks write what they saw, as "<object>: <what>".
  static inline Journal* journal = nullptr;

  bool _flag = false;
  int _count = 0;
  float _speed = 1.5f;  // a value before the scene's own applies
  std::uint32_t _mask = 0;
  std::string _label;
  platform::Vector2 _size{0.0f};
  platform::Vector3 _offset{0.0f};
  platform::Vector4 _color{0.0f};
  platform::Quaternion _turn = platform::IdentityRotation();
  TestMode _mode = TestMode::Idle;
  platform::Ref<platform::SceneObject> _target;
  platform::Ref<TestMover> _partner;
  platform::Ref<platform::Transform> _spot;
  platform::Ref<TestItem> _item;
  platform::Ref<platform::ObjectTemplate> _effect;
  std::vector<platform::Vector3> _waypoints;
  std::vector<TestEntry> _entries;

  void DeclareFields(platform::FieldVisitor& f) override {
    Script::DeclareFields(f);
    f("_flag", _flag);
    f("_count", _count);
    f("_speed", _speed);
    f("_mask", _mask);
    f("_label", _label);
    f("_size", _size);
    f("_offset", _offset);
    f("_color", _color);
    f("_turn", _turn);
    f("_mode", _mode);
    f("_target", _target);
    f("_partner", _partner);
    f("_spot", _spot);
    f("_item", _item);
    f("_effect", _effect);
    f("_waypoints", _waypoints);
    f("_entries", _entries);
  }

 protected:
  void OnCreate() override;
};

// A component without an enabled flag.
class TestMarker : public platform::Component {
 public:
  int _value = 0;
  void DeclareFields(platform::FieldVisitor& f) override { f("_value", _value); }
};

// Requires a TestMover and a TestMarker on its object.
class TestNeedsMover : public platform::Script {};

// Never registered: what cannot be written or copied.
class TestUnregistered : public platform::Script {};

// The folder that the tests' project paths ("Assets/...") start from.
std::string TestDataRoot();
