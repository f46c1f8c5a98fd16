#pragma once

#include <ostream>
#include <string_view>

#include "platform/device/GameOutput.h"

namespace platform {

// Prints the run in order on one stream: information lines as they are, error lines after
// "error: ", trace lines after "trace: ".
class ConsoleOutput final : public GameOutput {
 public:
  explicit ConsoleOutput(std::ostream& out) : out_(out) {}
  void Log(const LogLine& line) override;
  void Trace(std::string_view text) override;

 private:
  std::ostream& out_;
};

}  // namespace platform
