/*
 * Writes engine log and trace lines to the given stream, marking errors and traces with a prefix.
 */
#include "platform/device/ConsoleOutput.h"

namespace platform {

void ConsoleOutput::Log(const LogLine& line) {
  out_ << (line.level == LogLevel::Error ? "error: " : "") << line.text << '\n';
}

void ConsoleOutput::Trace(std::string_view text) { out_ << "trace: " << text << '\n'; }

}  // namespace platform
