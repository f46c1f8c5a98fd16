/*
 * Hands out lines by index and answers a bad index with a logged fallback instead of reading
 * outside the list.
 */
#include "Dialogue/DialogueData.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

static const platform::RegisterAssetKind<DialogueData> kind;

const DialogueLineData& DialogueData::GetLine(int index) const {
  if (index >= 0 && index < LinesCount()) return _lines[static_cast<std::size_t>(index)];
  platform::Log::Error(fmt::format("Dialogue {0} has no line at index {1}.", Name(), index));
  // Static because the caller receives a reference, which must outlive this call.
  static const DialogueLineData blank;
  return _lines.empty() ? blank : _lines.front();
}

void DialogueData::DeclareFields(platform::FieldVisitor& f) { f("_lines", _lines); }
