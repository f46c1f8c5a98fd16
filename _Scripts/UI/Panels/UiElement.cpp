/*
 * Gives panels a plain Show and Hide, which overriding panels call alongside their own steps.
 */
#include "UI/Panels/UiElement.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<UiElement> registration("UiElement");

void UiElement::Show() { Owner().SetActive(true); }

void UiElement::Hide() { Owner().SetActive(false); }
