/*
 * Gives assets a default that declares no fields, so a kind without any needs no override.
 */
#include "platform/Asset.h"

namespace platform {

void Asset::DeclareFields(FieldVisitor&) {}

}  // namespace platform
