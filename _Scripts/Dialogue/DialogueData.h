#pragma once

#include <vector>

#include "Dialogue/DialogueLineData.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

// A voiced dialogue: its lines in playing order. A data asset, shared by reference and never
// changed while the game runs. Its file holds the lines with their clips by path:
//   { "_lines": [ { "LineText": "HallWelcome", "VoiceClipRU": "Assets/Audio/Voice/Hall1_RU.wav",
//                   "VoiceClipEN": "Assets/Audio/Voice/Hall1_EN.wav", "Delay": 2 } ] }
class DialogueData : public platform::Object {
 public:
  int LinesCount() const { return static_cast<int>(_lines.size()); }
  // The line at `index`; outside the list, an error line and line 0 (a line with nothing in it
  // when the dialogue has no lines).
  const DialogueLineData& GetLine(int index) const;

  void DeclareFields(platform::FieldVisitor& f);

 private:
  std::vector<DialogueLineData> _lines;
};
