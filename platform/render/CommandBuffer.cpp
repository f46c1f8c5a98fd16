/*
 * Records each drawing request as a command at the end of the list, so commands keep their
 * recording order.
 */
#include "platform/render/CommandBuffer.h"

namespace platform {

void CommandBuffer::FullScreenCopy(RenderTarget source, RenderTarget destination, const Material* material, int pass) {
  RenderCommand command;
  command.kind = RenderCommand::Kind::FullScreenCopy;
  command.source = source;
  command.destination = destination;
  command.material = material;
  command.pass = pass;
  commands_.push_back(command);
}

void CommandBuffer::DrawObjects(const ObjectDrawSettings& settings) {
  RenderCommand command;
  command.kind = RenderCommand::Kind::DrawObjects;
  // Only the address is kept, so changes made to the settings after recording show in the command.
  command.objects = &settings;
  commands_.push_back(command);
}

}  // namespace platform
