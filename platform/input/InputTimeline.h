#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAxis.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/scene/JsonValue.h"
#include "platform/scene/LoadError.h"

namespace platform {

// A scripted input source for headless runs and tests: what changes in which frame.
//
//   {"frames": [
//     {"frame": 1, "down": ["E", "Left Control"], "axes": {"Horizontal": 1.0, "Mouse X": -2.5}},
//     {"frame": 3, "up": ["E"], "press": ["Jump Button"]},
//     {"frame": 4, "release": ["Jump Button"], "controls": {"Move Stick": {"Vertical": 0.5}}}
//   ]}
//
// - "frame" (required): a whole number from 1; frame n is the n-th input phase since the
//   timeline became the source. Entries are in increasing frame order; frames not listed change
//   nothing.
// - "down", "up": key names (see Key.h). "down" applies before "up", so a key in both is
//   pressed and released within that frame.
// - "axes": axis name to raw value ("Horizontal", "Vertical", "Mouse X", "Mouse Y"). A value holds
//   until a later frame changes it.
// - "press", "release": names of the scene objects of key-bound on-screen controls; "press"
//   applies first. "controls": control name to {axis name: value} for axis-bound controls; the
//   values hold until changed.
// - "click": names of scene objects whose interface button is clicked in that frame.
// Every member other than "frame" may be left out; any other member is refused.
class InputTimeline : public InputSource {
 public:
  // Throws LoadError (a std::runtime_error) with one line naming `origin` and the JSON position
  // (line and column for malformed text, a JSON pointer such as /frames/2/down/0 otherwise).
  static std::unique_ptr<InputTimeline> Parse(std::string_view json, const std::string& origin = "input timeline");
  // The same for a file; the error names the file.
  static std::unique_ptr<InputTimeline> Load(const std::string& path);

  // How a "click" reaches the interface, which sits above input: the interface layer sets it.
  using ClickByName = void (*)(const std::string& objectName);
  static void SetClickByName(ClickByName click);

  void Collect(Input& input) override;
  // Whether every listed frame has been applied.
  bool Finished() const { return next_ >= frames_.size(); }
  // The number of the last listed frame (0 for an empty timeline).
  long long LastFrame() const { return frames_.empty() ? 0 : frames_.back().number; }

 private:
  struct AxisValue {
    InputAxis axis;
    float value;
  };
  struct ControlValue {
    std::string control;
    InputAxis axis;
    float value;
  };
  struct Frame {
    long long number = 0;
    std::vector<Key> down;
    std::vector<Key> up;
    std::vector<AxisValue> axes;
    std::vector<std::string> press;
    std::vector<std::string> release;
    std::vector<ControlValue> controls;
    std::vector<std::string> click;
  };

  explicit InputTimeline(std::vector<Frame> frames) : frames_(std::move(frames)) {}
  static Frame ReadFrame(const JsonValue& entry, const DataLocation& where);
  static void Apply(const Frame& frame, Input& input);

  std::vector<Frame> frames_;
  std::size_t next_ = 0;
  long long collected_ = 0;
};

}  // namespace platform
