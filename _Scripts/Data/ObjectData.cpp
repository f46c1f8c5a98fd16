#include "Data/ObjectData.h"

void ObjectData::DeclareFields(platform::FieldVisitor& f) {
  f("Id", _id);
  f("Icon", _icon);
  f("_displayedNameLocKey", _displayedNameLocKey);
}
