/*
 * Shows or hides a model by switching its whole scene object, and binds the kind it stands for to
 * the field "Info".
 */
#include "Int Objects/Object dummy view/ObjectDummyView.h"

#include "Data/ObjectData.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<ObjectDummyView> registration("ObjectDummyView");

void ObjectDummyView::Show(bool show) { Owner().SetActive(show); }

void ObjectDummyView::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("Info", _info);
}
