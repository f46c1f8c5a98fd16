#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "support/FieldAssign.h"

// Sets a component's scene-set field by its declared name, through the same declaration the
// scene loader reads, so tests configure private fields as a scene would:
//   SetField(move, "_animTime", 1.0f);
//   SetField(move, "_target", &object->GetTransform());
//   SetField(sequence, "_actions", std::vector<platform::Object*>{a, b});
//   SetField(move, "_ease", platform::Curve::Linear(0, 0, 1, 1));
// A name that is not declared, or a value of the wrong kind, fails the test.
template <class T>
void SetField(platform::Component& component, const std::string& name, const T& value) {
  switch (AssignField(component, name, value)) {
    case scene_fields::Outcome::Set:
      break;
    case scene_fields::Outcome::NoSuchField:
      ADD_FAILURE() << component.TypeName() << " declares no field " << name;
      break;
    case scene_fields::Outcome::WrongKind:
      ADD_FAILURE() << "field " << name << " of " << component.TypeName() << " does not take this value";
      break;
  }
}

