/*
 * Turns a JSON script into a checked list of frames, then plays it into Input one input phase at a
 * time. Parse does the validation up front and refuses a bad script with std::runtime_error, so
 * Collect and Apply work on typed data without checking it again. Load only reads a file and hands
 * its text to Parse. Playback counts the calls to Collect and applies an entry when the count
 * equals its frame number, which relies on the strictly increasing order that Parse enforces.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/JsonNesting.h"
#include "platform/scene/LoadError.h"

namespace platform {
namespace {

using nlohmann::json;

// One hook shared by all timelines, since SetClickByName is static. While it is null, Apply logs
// an error for each click and carries on.
InputTimeline::ClickByName clickByName = nullptr;

// Never returns, so callers go on to use the value they have just checked without an else branch.
// An empty `where` is the JSON pointer of the whole document.
[[noreturn]] void Fail(const std::string& origin, const std::string& where, const std::string& problem) {
  throw std::runtime_error(ShortPrefix(origin) + ": " + problem + " at " +
                           (where.empty() ? std::string("the top level") : ShortPrefix(where)));
}

std::string Quoted(std::string_view text) { return "\"" + ShortPrefix(text) + "\""; }

// Refuses any member of `object` not in `allowed`, so that a misspelt member is not ignored.
void OnlyMembers(const json& object, std::initializer_list<std::string_view> allowed, const std::string& origin,
                 const std::string& where) {
  for (const auto& [name, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      Fail(origin, where, "unknown member " + Quoted(name));
    }
  }
}

// Calls `use(name, where)` for each string of the array `member` of `entry`, if it has one.
template <class Use>
void ForEachName(const json& entry, const char* member, const std::string& origin, const std::string& where, Use use) {
  const auto it = entry.find(member);
  // An absent member is not an error: the caller's list just stays empty.
  if (it == entry.end()) return;
  const std::string at = where + "/" + member;
  if (!it->is_array()) Fail(origin, at, Quoted(member) + " must be an array of names");
  for (std::size_t i = 0; i < it->size(); ++i) {
    // Positions grow into a JSON pointer on the way down: the first name under "down" in the third
    // entry is /frames/2/down/0.
    const std::string itemAt = at + "/" + std::to_string(i);
    if (!(*it)[i].is_string()) Fail(origin, itemAt, "expected a name");
    use((*it)[i].get_ref<const std::string&>(), itemAt);
  }
}

std::vector<Key> ReadKeys(const json& entry, const char* member, const std::string& origin, const std::string& where) {
  std::vector<Key> keys;
  ForEachName(entry, member, origin, where, [&](const std::string& name, const std::string& at) {
    const auto key = KeyFromName(name);
    if (!key) Fail(origin, at, "unknown key name " + Quoted(name));
    keys.push_back(*key);
  });
  return keys;
}

std::vector<std::string> ReadNames(const json& entry, const char* member, const std::string& origin,
                                   const std::string& where) {
  std::vector<std::string> names;
  ForEachName(entry, member, origin, where,
              [&](const std::string& name, const std::string&) { names.push_back(name); });
  return names;
}

// Calls `use(axis, value)` for each member of an object of axis name to number.
template <class Use>
void ForEachAxisValue(const json& object, const std::string& origin, const std::string& where, Use use) {
  if (!object.is_object()) Fail(origin, where, "expected an object of axis names and values");
  for (const auto& [name, value] : object.items()) {
    const std::string at = where + "/" + name;
    const auto axis = InputAxisFromName(name);
    if (!axis) Fail(origin, at, "unknown axis name " + Quoted(name));
    if (!value.is_number()) Fail(origin, at, "expected a number");
    // The range check follows the narrowing to float on purpose: 1e39 is finite as a double but
    // infinite as a float, so it is refused here.
    const auto number = static_cast<float>(value.template get<double>());
    if (!std::isfinite(number)) Fail(origin, at, "expected a number in the range of a float");
    use(*axis, number);
  }
}

std::string MalformedJson(const std::string& origin, const json::parse_error& error) {
  const std::string what = error.what();
  const auto at = what.find("at line ");
  return origin + ": malformed JSON " +
         ShortenLastRead(at == std::string::npos ? "at byte " + std::to_string(error.byte) + ": " + what : what.substr(at));
}

}  // namespace

std::unique_ptr<InputTimeline> InputTimeline::Parse(std::string_view text, const std::string& origin) {
  // Nesting is checked on the raw text, so a document that is too deep is refused before any of it
  // is built.
  if (const std::string at = JsonNesting::FirstTooDeep(text); !at.empty()) {
    throw std::runtime_error(origin + ": " + JsonNesting::Problem() + " at " + at);
  }
  json document;
  // parse_error derives from json::exception, so its handler has to come first or the message
  // would lose its line and column.
  try {
    document = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw std::runtime_error(MalformedJson(origin, e));
  } catch (const json::exception& e) {
    // A number beyond the range of a double, say.
    throw std::runtime_error(origin + ": malformed JSON: " + ShortPrefix(e.what()));
  }
  if (!document.is_object()) Fail(origin, "", "expected an object with \"frames\"");
  OnlyMembers(document, {"frames"}, origin, "");
  const auto list = document.find("frames");
  // An empty array passes this check and gives a timeline that is finished from the start.
  if (list == document.end() || !list->is_array()) Fail(origin, "/frames", "\"frames\" must be an array");

  std::vector<Frame> frames;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = "/frames/" + std::to_string(i);
    Frame frame = ReadFrame((*list)[i], origin, where);
    // Playback depends on this check. If frame 3 were followed by another 3 or by a 2, Collect's
    // count would already be past that number, and neither that entry nor any after it would ever
    // apply.
    if (!frames.empty() && frame.number <= frames.back().number) {
      Fail(origin, where + "/frame",
           "frame " + std::to_string(frame.number) + " does not come after frame " +
               std::to_string(frames.back().number));
    }
    frames.push_back(std::move(frame));
  }
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<InputTimeline>(new InputTimeline(std::move(frames)));
}

std::unique_ptr<InputTimeline> InputTimeline::Load(const std::string& path) {
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot be opened");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

InputTimeline::Frame InputTimeline::ReadFrame(const json& entry, const std::string& origin, const std::string& where) {
  if (!entry.is_object()) Fail(origin, where, "expected an object");
  OnlyMembers(entry, {"frame", "down", "up", "axes", "press", "release", "controls", "click"}, origin, where);
  const auto number = entry.find("frame");
  if (number == entry.end()) Fail(origin, where, "missing \"frame\"");
  // The number's form counts as well as its value: 3 is an integer to the parser but 3.0 is not,
  // so 3.0 is refused along with 0 and negative numbers.
  if (!number->is_number_integer() || number->get<long long>() < 1) {
    Fail(origin, where + "/frame", "\"frame\" must be a whole number from 1");
  }

  Frame frame;
  frame.number = number->get<long long>();
  frame.down = ReadKeys(entry, "down", origin, where);
  frame.up = ReadKeys(entry, "up", origin, where);
  frame.press = ReadNames(entry, "press", origin, where);
  frame.click = ReadNames(entry, "click", origin, where);
  frame.release = ReadNames(entry, "release", origin, where);
  if (const auto axes = entry.find("axes"); axes != entry.end()) {
    ForEachAxisValue(*axes, origin, where + "/axes", [&](InputAxis axis, float value) {
      frame.axes.push_back(AxisValue{axis, value});
    });
  }
  if (const auto controls = entry.find("controls"); controls != entry.end()) {
    const std::string at = where + "/controls";
    if (!controls->is_object()) Fail(origin, at, "expected an object of control names");
    for (const auto& [name, values] : controls->items()) {
      // Flattens the nested objects into one record per control and axis: a "Move Stick" with
      // "Horizontal" and "Vertical" gives two records of the same name. Axis names are checked
      // here, while the control's name is kept as plain text and goes to Input when the frame
      // applies.
      ForEachAxisValue(values, origin, at + "/" + name, [&](InputAxis axis, float value) {
        frame.controls.push_back(ControlValue{name, axis, value});
      });
    }
  }
  return frame;
}

void InputTimeline::SetClickByName(ClickByName click) { clickByName = click; }

void InputTimeline::Collect(Input& input) {
  // Counting before comparing makes the first call frame 1. An entry for frame 3 therefore waits
  // through two calls and applies in the third. One entry per call is enough, because no two share
  // a number.
  ++collected_;
  if (next_ < frames_.size() && frames_[next_].number == collected_) Apply(frames_[next_++], input);
}

// The order of effects comes from these loops and not from the order of members in the JSON, so
// writing "up" ahead of "down" in an entry changes nothing.
void InputTimeline::Apply(const Frame& frame, Input& input) {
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
      Log::Error("No interface to click '" + name + "' in.");
    }
  }
}

}  // namespace platform
