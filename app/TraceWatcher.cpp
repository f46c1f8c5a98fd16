/*
 * Turns posted trace facts into text lines through one constant table. The listener hands each
 * fact to Write, which asks LineOf for the text and sends it to the sink with the current frame
 * number in front. LineOf finds the fact's row, drops repeats where the row asks for that, and
 * lets Fill replace the placeholders from the fact, its subject or the engine. The one state that
 * grows during a run is the list of details already told.
 */
#include "TraceWatcher.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

namespace {

using Row = TraceWatcher::Row;

// The first text is the key and must equal the posted fact's text exactly. The search takes the
// first match, so a second row with the same key would never be reached. The final `true` on the
// render pass row keeps a pass that runs every frame from filling the trace.
constexpr std::array kRows = {
    Row{"scene loaded", "loaded {detail} (build index {build index}, {objects} objects)"},
    Row{"time scale changed", "time scale {detail}"},
    Row{"button clicked", "button '{name}' clicked"},
    Row{"trigger fired", "trigger '{name}' ({kind}) fired"},
    Row{"step started", "step '{name}' ({kind}) started"},
    Row{"step completed", "step '{name}' ({kind}) completed"},
    Row{"object used", "used '{name}' with {detail} in hands"},
    Row{"use refused", "'{name}' not used: it needs {detail} in hands"},
    Row{"item added", "picked up {detail}"},
    Row{"item removed", "gave up {detail}"},
    Row{"hands changed", "in hands: {detail}"},
    Row{"menu shown", "menu shown"},
    Row{"menu hidden", "menu hidden"},
    Row{"game panel shown", "game panel shown"},
    Row{"prompt shown", "prompt shows '{detail}'"},
    Row{"prompt hidden", "prompt hidden"},
    Row{"subtitle shown", "subtitle shows '{detail}'"},
    Row{"subtitle hidden", "subtitle hidden"},
    Row{"voice started", "voice '{detail}' started"},
    Row{"footstep played", "footstep '{detail}'"},
    Row{"light attack fired", "light attack fired"},
    Row{"light attack refused", "light attack refused: {detail}"},
    Row{"light on", "light on"},
    Row{"light off", "light off"},
    Row{"blades swing", "blades start their idle swing"},
    Row{"blades released", "blades released"},
    Row{"scanner on", "scanner on"},
    Row{"scanner off", "scanner off"},
    Row{"scanner screen shown", "scanner screen shown"},
    Row{"scanner screen hidden", "scanner screen hidden"},
    Row{"tree branch entered", "monster '{name}' enters '{detail}'"},
    Row{"monster hit by light", "monster '{name}' hit by light"},
    Row{"monster reset", "monster '{name}' reset to its start pose, its tree off"},
    Row{"monster hunts again", "monster '{name}' hunts again"},
    Row{"torch lit", "puzzle '{name}': torch {detail} lit"},
    Row{"combination met", "puzzle '{name}': combination met"},
    Row{"combination missed", "puzzle '{name}': combination missed"},
    Row{"torches reset", "puzzle '{name}': torches reset"},
    Row{"analytics reported", "reported {detail}"},
    Row{"advert not ready", "advert requested, none ready"},
    Row{"advert shown", "advert shown"},
    Row{"advert closed", "advert closed"},
    Row{"render pass executed", "render pass '{detail}' executed for camera '{name}'", true},
};

// A component goes by its scene object's name.
std::string NameOf(const platform::Object* subject) {
  // The cast gives null for a null subject as well, which then falls through to the empty name.
  if (const auto* component = dynamic_cast<const platform::Component*>(subject)) return component->Owner().Name();
  return subject ? subject->Name() : std::string();
}

// A component reports its own type name; for other objects typeid on the dereferenced pointer
// gives the dynamic type, which is why null is tested first.
std::string KindOf(const platform::Object* subject) {
  if (const auto* component = dynamic_cast<const platform::Component*>(subject)) return component->TypeName();
  return subject ? platform::Demangle(typeid(*subject)) : std::string();
}

// Counts the transform itself plus everything under it: a root with two childless children gives 1
// + 1 + 1 = 3.
std::size_t CountBelow(const platform::Transform& transform) {
  std::size_t count = 1;
  for (const platform::Transform* child : transform.Children()) count += CountBelow(*child);
  return count;
}

// Walks the whole scene on every call, so its cost is paid only when a line with {objects} is
// filled.
std::size_t CountObjects(const platform::Engine& engine) {
  std::size_t count = 0;
  for (const platform::SceneObject* root : engine.Roots()) count += CountBelow(root->GetTransform());
  return count;
}

}  // namespace

std::span<const Row> TraceWatcher::Rows() { return kRows; }

// The listener captures `this`, so the watcher must stay at one address for as long as it listens.
TraceWatcher::TraceWatcher(const platform::Engine& engine, LineSink sink)
    : engine_(engine), sink_(std::move(sink)), listen_([this](const platform::TraceFact& fact) { Write(fact); }) {}

void TraceWatcher::Write(const platform::TraceFact& fact) {
  if (const std::optional<std::string> line = LineOf(fact)) {
    sink_(fmt::format("frame {}: {}", engine_.FrameCount(), *line));
  }
}

// Asking is not free of effects: for a row told once per detail, a second call with the same fact
// gives nothing. The row is looked up first, so facts without a row are not remembered.
std::optional<std::string> TraceWatcher::LineOf(const platform::TraceFact& fact) {
  const auto row = std::find_if(kRows.begin(), kRows.end(), [&](const Row& r) { return r.what == fact.what; });
  if (row == kRows.end()) return std::nullopt;
  if (row->firstOfEachDetail && !FirstTold(fact)) return std::nullopt;
  return Fill(row->line, fact);
}

// The subject is not part of the comparison, so the same render pass run for a second camera
// counts as already told.
bool TraceWatcher::FirstTold(const platform::TraceFact& fact) {
  const auto told = [&](const auto& entry) { return entry.first == fact.what && entry.second == fact.detail; };
  if (std::any_of(toldDetails_.begin(), toldDetails_.end(), told)) return false;
  toldDetails_.emplace_back(fact.what, fact.detail);
  return true;
}

// For "button '{name}' clicked" the first round finds the braces at 8 and 13, copies "button '",
// looks up "name" and goes on at 14; the second finds no brace and copies "' clicked". Inserted
// text is not scanned again, so braces inside a detail stay as they are.
std::string TraceWatcher::Fill(std::string_view pattern, const platform::TraceFact& fact) const {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    // Covers both no further opening brace and one that is never closed; the rest is copied
    // literally.
    if (close == std::string_view::npos) {
      text += pattern.substr(at);
      break;
    }
    text += pattern.substr(at, open - at);
    text += Placeholder(pattern.substr(open + 1, close - open - 1), fact);
    at = close + 1;
  }
  return text;
}

std::string TraceWatcher::Placeholder(std::string_view key, const platform::TraceFact& fact) const {
  if (key == "detail") return std::string(fact.detail);
  if (key == "name") return NameOf(fact.subject);
  if (key == "kind") return KindOf(fact.subject);
  if (key == "build index") return std::to_string(engine_.ActiveSceneIndex());
  if (key == "objects") return std::to_string(CountObjects(engine_));
  // An unknown key comes back with its braces, so a misspelt placeholder shows up in the trace
  // line.
  return "{" + std::string(key) + "}";
}
