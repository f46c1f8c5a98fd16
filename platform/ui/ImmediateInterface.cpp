/*
 * Records each drawn text field, with the content colour in force at the call, and restarts the
 * record at the render phase.
 */
#include "platform/ui/ImmediateInterface.h"

#include "platform/core/Engine.h"

namespace platform {

ImmediateInterface& ImmediateInterface::Current() { return Engine::Current().System<ImmediateInterface>(); }

std::string ImmediateInterface::TextField(const PixelRect& rect, const std::string& text, const TextStyle& style) {
  // Grows only when a pass draws more fields than there are stored entries.
  if (drawnCount_ == fields_.size()) fields_.emplace_back();
  DrawnTextField& drawn = fields_[drawnCount_++];
  drawn.rect = rect;
  drawn.text = text;
  drawn.style = style;
  drawn.contentColor = contentColor_;
  return text;
}

void ImmediateInterface::OnPhase(EnginePhase phase) {
  if (phase == EnginePhase::Render) drawnCount_ = 0;
}

}  // namespace platform
