#pragma once

#include <string>

#include "platform/behaviour/ActionTask.h"

namespace platform {

// Writes "<object>: <text>" to the engine log (as an error line with `error`) and succeeds.
// Registered as "Log".
class LogMessage : public ActionTask {
 public:
  void DeclareFields(FieldVisitor& fields) override;
  TaskStatus OnTick() override;

 private:
  std::string text_;
  bool error_ = false;
};

}  // namespace platform
