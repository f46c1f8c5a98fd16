/*
 * Turns a JSON script into a list of frames and plays it into Input, one Collect call per frame.
 * Parse checks structure, key names, axis names and frame order up front and throws LoadError at
 * the first problem, so playback only walks a cursor through the list. Control and click names are
 * not checked until they are applied, as they refer to scene objects. Clicks leave through a
 * function pointer shared by all timelines.
 */
#include "platform/input/InputTimeline.h"

#include <initializer_list>
#include <optional>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/TextFile.h"

namespace platform {
namespace {

// While this is null, a click in a timeline only logs an error.
InputTimeline::ClickByName clickByName = nullptr;

std::string Quoted(std::string_view text) { return "\"" + ShortPrefix(text) + "\""; }

// `where` one step further into the JSON; a timeline has no fields, so only the pointer grows.
DataLocation Into(const DataLocation& where, std::string_view step) {
  // Works on a copy, so the caller can go on using its own location for sibling members.
  DataLocation inner = where;
  inner.position += PointerStep(std::string(step));
  return inner;
}

DataLocation Into(const DataLocation& where, std::size_t index) { return Into(where, std::to_string(index)); }

// Calls `use(name, where)` for each string of the array `member` of `entry`, if it has one.
template <class Use>
void ForEachName(const JsonValue& entry, const char* member, const DataLocation& where, Use use) {
  const auto names = entry.Find(member);
  // A missing member counts as an empty list; one that is present but not an array is refused.
  if (!names) return;
  const DataLocation at = Into(where, member);
  if (!names->IsArray()) RefuseValue(at, "an array of names", *names);
  std::size_t i = 0;
  for (const JsonValue name : names->Items()) {
    const DataLocation itemAt = Into(at, i++);
    if (!name.IsString()) RefuseValue(itemAt, "a name", name);
    use(name.String(), itemAt);
  }
}

std::vector<Key> ReadKeys(const JsonValue& entry, const char* member, const DataLocation& where) {
  std::vector<Key> keys;
  ForEachName(entry, member, where, [&](std::string_view name, const DataLocation& at) {
    const auto key = KeyFromName(name);
    // Thrown here rather than during playback, so a misspelt key stops the load and the error
    // points at the exact array item.
    if (!key) throw LoadError(at, "unknown key name " + Quoted(name));
    keys.push_back(*key);
  });
  return keys;
}

std::vector<std::string> ReadNames(const JsonValue& entry, const char* member, const DataLocation& where) {
  std::vector<std::string> names;
  // Any string is accepted, because the scene objects these names refer to are looked up only when
  // the frame is applied.
  ForEachName(entry, member, where, [&](std::string_view name, const DataLocation&) { names.emplace_back(name); });
  return names;
}

// Calls `use(axis, value)` for each member of an object of axis name to number.
template <class Use>
void ForEachAxisValue(const JsonValue& object, const DataLocation& where, Use use) {
  // Serves both the "axes" member of a frame and the value object of each entry in "controls".
  if (!object.IsObject()) RefuseValue(where, "an object of axis names and values", object);
  for (const auto& [name, value] : object.Fields()) {
    const DataLocation at = Into(where, name);
    const auto axis = InputAxisFromName(name);
    if (!axis) throw LoadError(at, "unknown axis name " + Quoted(name));
    use(*axis, ReadFloat(value, at));
  }
}

}  // namespace

std::unique_ptr<InputTimeline> InputTimeline::Parse(std::string_view text, const std::string& origin) {
  const JsonDocument file = JsonDocument::Parse(text, origin);
  const JsonValue document = file.Root();
  const DataLocation where{origin, {}, {}, {}, {}};
  if (!document.IsObject()) RefuseValue(where, "an object with \"frames\"", document);
  CheckJsonKeys(document, {"frames"}, where, "an input timeline");
  const auto list = document.Find("frames");
  if (!list) throw LoadError(Into(where, "frames"), "no \"frames\" list");
  if (!list->IsArray()) RefuseValue(Into(where, "frames"), "an array", *list);

  std::vector<Frame> frames;
  std::size_t i = 0;
  for (const JsonValue entry : list->Items()) {
    const DataLocation at = Into(Into(where, "frames"), i++);
    Frame frame = ReadFrame(entry, at);
    // Numbers must strictly increase because Collect applies at most one entry per call and waits
    // for an exact match. With a second entry for frame 3, the counter would already be at 4 when
    // that entry came up, so it and all entries after it would never play.
    if (!frames.empty() && frame.number <= frames.back().number) {
      throw LoadError(Into(at, "frame"), "frame " + std::to_string(frame.number) + " does not come after frame " +
                                             std::to_string(frames.back().number));
    }
    frames.push_back(std::move(frame));
  }
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<InputTimeline>(new InputTimeline(std::move(frames)));
}

std::unique_ptr<InputTimeline> InputTimeline::Load(const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = TextFile::Read(path, &problem);
  if (!text) throw LoadError(DataLocation{path, {}, {}, {}, {}}, "cannot be opened: " + problem);
  return Parse(*text, path);
}

InputTimeline::Frame InputTimeline::ReadFrame(const JsonValue& entry, const DataLocation& where) {
  if (!entry.IsObject()) RefuseValue(where, "an object", entry);
  CheckJsonKeys(entry, {"frame", "down", "up", "axes", "press", "release", "controls", "click"}, where, "a frame");
  const auto number = entry.Find("frame");
  if (!number) throw LoadError(where, "no \"frame\" number");
  // The type is tested before the value is read. Zero is refused because the counter is already 1
  // at the first match, so an entry for frame 0 would hold up the rest.
  if (!number->IsSigned() || number->Signed() < 1) RefuseValue(Into(where, "frame"), "a whole number from 1", *number);

  Frame frame;
  frame.number = number->Signed();
  frame.down = ReadKeys(entry, "down", where);
  frame.up = ReadKeys(entry, "up", where);
  frame.press = ReadNames(entry, "press", where);
  frame.click = ReadNames(entry, "click", where);
  frame.release = ReadNames(entry, "release", where);
  if (const auto axes = entry.Find("axes")) {
    ForEachAxisValue(*axes, Into(where, "axes"), [&](InputAxis axis, float value) {
      frame.axes.push_back(AxisValue{axis, value});
    });
  }
  if (const auto controls = entry.Find("controls")) {
    const DataLocation at = Into(where, "controls");
    if (!controls->IsObject()) RefuseValue(at, "an object of control names", *controls);
    for (const auto& [name, values] : controls->Fields()) {
      // The name is copied into an owned string, which each ControlValue then copies, so the
      // frames do not depend on the parsed document.
      ForEachAxisValue(values, Into(at, name), [&, control = std::string(name)](InputAxis axis, float value) {
        frame.controls.push_back(ControlValue{control, axis, value});
      });
    }
  }
  return frame;
}

void InputTimeline::SetClickByName(ClickByName click) { clickByName = click; }

void InputTimeline::Collect(Input& input) {
  // Counted before the comparison, so the first call is frame 1. With entries for frames 1 and 3,
  // call 1 applies the first, call 2 nothing and call 3 the second, after which Finished is true.
  ++collected_;
  if (next_ < frames_.size() && frames_[next_].number == collected_) Apply(frames_[next_++], input);
}

void InputTimeline::Apply(const Frame& frame, Input& input) {
  // The order of these loops is part of the format: a key in both lists is pressed, then released,
  // before the next latch, so it reports both and ends up not held. Swapped, a free key would
  // ignore the release and stay held.
  for (Key key : frame.down) input.ChangeKey(key, true);
  for (Key key : frame.up) input.ChangeKey(key, false);
  for (const AxisValue& a : frame.axes) input.SetRawAxis(a.axis, a.value);
  for (const std::string& name : frame.press) input.SetControlPressed(name, true);
  for (const std::string& name : frame.release) input.SetControlPressed(name, false);
  for (const ControlValue& c : frame.controls) input.SetControlValue(c.control, c.axis, c.value);
  // Clicks go through the main-thread queue, which the engine runs later in this input phase.
  for (const std::string& name : frame.click) {
    if (clickByName) {
      clickByName(name);
    } else {
      // Logged once per name, and the remaining clicks are still gone through.
      Log::Error("No interface to click '" + name + "' in.");
    }
  }
}

}  // namespace platform
