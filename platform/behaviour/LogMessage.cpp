/*
 * Builds one line from the owner's name and the text, and sends it to the error or info log. It
 * finishes in the tick that runs it.
 */
#include "platform/behaviour/LogMessage.h"

#include "platform/behaviour/TaskRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace platform {

static const RegisterTask<LogMessage> registration("Log", "Utility");

void LogMessage::DeclareFields(FieldVisitor& fields) {
  fields("text", text_);
  fields("error", error_);
}

TaskStatus LogMessage::OnTick() {
  const std::string line = Owner().Name() + ": " + text_;
  if (error_) {
    Log::Error(line);
  } else {
    Log::Info(line);
  }
  return TaskStatus::Success;
}

}  // namespace platform
