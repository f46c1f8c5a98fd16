// The headless-only executable's side of RunWindow: it has no window to open.
#include <stdexcept>

#include "RunWindow.h"
#include "platform/core/FrameClock.h"

namespace {

[[noreturn]] void RefuseWindow() { throw std::runtime_error("this build of the game runs headless only"); }

}  // namespace

bool RunWindow::Available() { return false; }

std::unique_ptr<RunWindow> RunWindow::Open(platform::Engine&, const GameOptions&) { RefuseWindow(); }

std::unique_ptr<platform::FrameClock> RunWindow::LiveClock() { RefuseWindow(); }
