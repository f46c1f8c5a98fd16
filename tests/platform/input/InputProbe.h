#pragma once

#include <functional>
#include <string>

#include "platform/core/Script.h"

// A script that runs callbacks from its per-frame and after-frame hooks, to ask the input what a
// component sees at those points of a frame.
class InputProbe : public platform::Script {
 public:
  std::function<void()> onFrame;
  std::function<void()> onAfterFrame;

 protected:
  void OnFrame() override {
    if (onFrame) onFrame();
  }
  void OnAfterFrame() override {
    if (onAfterFrame) onAfterFrame();
  }
};

// A key's three answers as one readable word list: "down up held", or "none".
inline std::string KeyAnswer(bool wentDown, bool released, bool held) {
  std::string out;
  const auto add = [&out](bool on, const char* word) {
    if (!on) return;
    if (!out.empty()) out += ' ';
    out += word;
  };
  add(wentDown, "down");
  add(released, "up");
  add(held, "held");
  return out.empty() ? "none" : out;
}
