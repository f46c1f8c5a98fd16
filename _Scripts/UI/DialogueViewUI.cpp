#include "UI/DialogueViewUI.h"

#include "platform/ComponentRegistry.h"

static const platform::RegisterComponent<DialogueViewUI> registration("DialogueViewUI");
