#include "UI/DialogueViewUI.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<DialogueViewUI> registration("DialogueViewUI");
